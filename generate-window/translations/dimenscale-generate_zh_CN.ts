<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GenerateWindow</name>
    <message>
        <location filename="../GenerateWindow.ui" line="+14"/>
        <source>dimenscale: generate smallest-width resources</source>
        <translation>dimenscale：生成最小宽度资源</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>App or res &amp;folder:</source>
        <translation>应用或 res 文件夹(&amp;F)：</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Open an app, drop its folder here, or type a path and press Enter</source>
        <translation>打开应用、把文件夹拖到这里，或输入路径后按回车</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Open...</source>
        <translation>打开(&amp;O)...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Apps opened lately</source>
        <translation>最近打开的应用</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Recent</source>
        <translation>最近(&amp;R)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Smallest widths (dp)</source>
        <translation>最小宽度 (dp)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Your &amp;width:</source>
        <translation>自定宽度(&amp;W)：</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>&amp;Add</source>
        <translation>添加(&amp;A)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Re&amp;move</source>
        <translation>移除(&amp;M)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Fi&amp;nd:</source>
        <translation>查找(&amp;N)：</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>part of a dimension&apos;s name</source>
        <translation>尺寸名称的一部分</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Widths to scale</source>
        <translation>各宽度的缩放</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Save se&amp;ttings</source>
        <translation>保存设置(&amp;T)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Sizes written as literals in layouts and styles stay the same at every width: make them dimensions named by their value, which generate scales</source>
        <translation>布局和样式中直接写出的尺寸在各个宽度下保持不变：把它们改为以数值命名的尺寸资源，由生成功能缩放</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>&amp;Check</source>
        <translation>检查(&amp;C)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Generate</source>
        <translation>生成(&amp;G)</translation>
    </message>
    <message>
        <location filename="../GenerateWindow.cpp" line="+192"/>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>“%1”不是文件夹</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No res folder found in %1: open a res folder, or an app with src/main/res.</source>
        <translation>在 %1 中没有找到 res 文件夹：请打开 res 文件夹，或含有 src/main/res 的应用。</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Generating...</source>
        <translation>正在生成...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Checking...</source>
        <translation>正在检查...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reading the app...</source>
        <translation>正在读取应用...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Open an app or res folder</source>
        <translation>打开应用或 res 文件夹</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Type a width first</source>
        <translation>请先输入一个宽度</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The width %1 is in the list already</source>
        <translation>宽度 %1 已在列表中</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Select one of your widths to remove; the default widths are turned off by their boxes</source>
        <translation>请选择要移除的自定宽度；默认宽度用其复选框关闭</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>%1 changed on disk since it was read. Reload it (the changes made here go), or write the settings changed here into it (the rest of it stays as it is now)?</source>
        <translation>%1 在读取后已在磁盘上被修改。重新加载它（这里所做的修改将丢弃），还是把这里修改的设置写入它（其余内容保持现状）？</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write my changes</source>
        <translation>写入我的修改</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Saving the settings rewrites lists of %1 that hold comments, and these comments go:
%2

Save anyway?</source>
        <translation>保存设置会改写 %1 中带注释的列表，以下注释将被删除：
%2

仍要保存吗？</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Settings saved in %1</source>
        <translation>设置已保存到 %1</translation>
    </message>
    <message>
        <location line="+196"/>
        <source>Make the literal sizes of the layouts, drawables and styles (%1) references to dimensions named by their value, which generate scales?</source>
        <translation>将布局、drawable 和样式中的字面尺寸（%1 个）改为按数值命名的尺寸引用，以便 generate 缩放它们？</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>16dp becomes @dimen/dp_16, defined in values/dimens_extracted.xml; nothing else of a file changes. 0dp, tools: attributes and the drawables&apos; own sizes stay.</source>
        <translation>16dp 变为 @dimen/dp_16，定义在 values/dimens_extracted.xml 中；文件的其他内容不变。0dp、tools: 属性和 drawable 自身的尺寸保持不变。</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Generate has nothing to write</source>
        <translation>生成无需写入任何文件</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Generate writes %1 of %2 files into %3</source>
        <translation>生成将写入 %2 个文件中的 %1 个，位于 %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Generate writes %1 of %2 files into %3, and removes %4 stale</source>
        <translation>生成将写入 %2 个文件中的 %1 个，位于 %3，并移除 %4 个过时文件</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mend the error above: nothing can be generated until then</source>
        <translation>请先修正上面的错误，之前无法生成</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Dimensions shown: %1</source>
        <translation>显示的尺寸：%1</translation>
    </message>
    <message>
        <location line="-176"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Show or hide the settings (Alt+0)</source>
        <translation>显示或隐藏设置（Alt+0）</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>Replacing the literal sizes...</source>
        <translation>正在替换字面尺寸...</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+104"/>
        <source>note: %1</source>
        <translation>注意：%1</translation>
    </message>
    <message>
        <location line="-90"/>
        <source>none found: the defaults</source>
        <translation>未找到：使用默认值</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bases (%1)</source>
        <translation>基准文件 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Qualified overrides (%1)</source>
        <translation>带限定符的覆盖文件 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hand-written smallest-width files, kept as tiers (%1)</source>
        <translation>手写的最小宽度文件，作为层级保留 (%1)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>written: %1</source>
        <translation>已写入：%1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>unchanged: %1</source>
        <translation>未改变：%1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>missing: %1</source>
        <translation>缺少：%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>different: %1: %2</source>
        <translation>不同：%1：%2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>hand-written, kept: %1</source>
        <translation>手写，保留：%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>removed: %1</source>
        <translation>已删除：%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>stale, edited by hand since it was generated: %1: it holds %2</source>
        <translation>过期，且生成后被手工修改过：%1：其中有 %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>stale: %1 is generated, but no longer made; remove it with: %2</source>
        <translation>过期：%1 是生成的文件，但已不再生成；删除命令：%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>stale: %1 is no longer made; Generate removes it</source>
        <translation>过期：%1 已不再生成；“生成”会删除它</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Failed: see the message</source>
        <translation>失败：请看消息</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Up to date: files as this generation makes them: %1</source>
        <translation>已是最新：与本次生成一致的文件：%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not up to date: files to write: %1 of %2; stale: %3</source>
        <translation>不是最新：需写入的文件：%1 / %2；过期：%3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Generated: %1 written, %2 unchanged, %3 removed, %4 stale</source>
        <translation>已生成：写入 %1，未改变 %2，删除 %3，过期 %4</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>1 literal size stays unscaled...</source>
        <translation>1 个直接写出的尺寸未缩放...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 literal sizes stay unscaled...</source>
        <translation>%1 个直接写出的尺寸未缩放...</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Dimensions shown: %1 of %2</source>
        <translation>显示的尺寸：%1 / %2</translation>
    </message>
    <message>
        <location line="-218"/>
        <source>Literal sizes replaced: %1</source>
        <translation>已替换直接写出的尺寸：%1</translation>
    </message>
    <message>
        <location line="+184"/>
        <source>Replace them</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Cl&amp;ean...</source>
        <translation>清理(&amp;E)...</translation>
    </message>
    <message>
        <source>Remove the files Generate made, as it made them, and the folders this leaves empty</source>
        <translation>删除生成的文件（保持原样的），以及因此变空的文件夹</translation>
    </message>
    <message>
        <source>Re&amp;place edited...</source>
        <translation>替换已编辑的(&amp;P)...</translation>
    </message>
    <message>
        <source>Generate, replacing the generated files edited by hand too: the edits are lost</source>
        <translation>生成，并替换手工编辑过的生成文件：编辑内容将丢失</translation>
    </message>
    <message>
        <source>Remove every file that Generate made and that is as it made it, and the folders this leaves empty?</source>
        <translation>删除所有由生成创建且未被修改的文件，以及因此变空的文件夹？</translation>
    </message>
    <message>
        <source>Files edited by hand since, and copies of generated files, are left, as the command line&apos;s clean leaves them.</source>
        <translation>之后手工编辑过的文件和生成文件的副本会保留，与命令行的 clean 相同。</translation>
    </message>
    <message>
        <source>Remove them</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Generate, replacing the generated files edited by hand since? The edits are lost.</source>
        <translation>生成并替换之后手工编辑过的生成文件？编辑内容将丢失。</translation>
    </message>
    <message>
        <source>Removing the generated files...</source>
        <translation>正在删除生成的文件...</translation>
    </message>
    <message>
        <source>left: %1</source>
        <translation>保留：%1</translation>
    </message>
    <message>
        <source>Cleaned: %1 removed, %2 left</source>
        <translation>已清理：删除 %1 个，保留 %2 个</translation>
    </message>
    <message>
        <source>The settings changed here are not saved. Save them before closing?</source>
        <translation>此处更改的设置尚未保存。关闭前保存吗？</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation>“%1”不存在</translation>
    </message>
    <message>
        <source>%1 res folders</source>
        <translation>%1 个 res 文件夹</translation>
    </message>
    <message>
        <source>stale: %1</source>
        <translation>过时：%1</translation>
    </message>
</context>
<context>
    <name>GenerateOptions</name>
    <message>
        <source>&amp;Base width (dp):</source>
        <translation>基准宽度 (dp)(&amp;B)：</translation>
    </message>
    <message>
        <source>&amp;Decimals:</source>
        <translation>小数位数(&amp;D)：</translation>
    </message>
    <message>
        <source>Keep &amp;sp values as they are</source>
        <translation>sp 值保持不变(&amp;S)</translation>
    </message>
    <message>
        <source>Sca&amp;le at most:</source>
        <translation>最大缩放倍数(&amp;L)：</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>不限</translation>
    </message>
    <message>
        <source>Ne&amp;ver below:</source>
        <translation>最小缩放倍数(&amp;V)：</translation>
    </message>
    <message>
        <source>no floor</source>
        <translation>无下限</translation>
    </message>
    <message>
        <source>Scal&amp;ing strength:</source>
        <translation>缩放强度(&amp;I)：</translation>
    </message>
    <message>
        <source>Text strengt&amp;h:</source>
        <translation>文字缩放强度(&amp;H)：</translation>
    </message>
    <message>
        <source>as spacing</source>
        <translation>同间距</translation>
    </message>
    <message>
        <source>E&amp;xclude:</source>
        <translation>排除(&amp;X)：</translation>
    </message>
    <message>
        <source>names and globs, comma-separated: divider_*, fab_size</source>
        <translation>名称或通配符，以逗号分隔：divider_*, fab_size</translation>
    </message>
</context>
<context>
    <name>GenerationRunner</name>
    <message>
        <location filename="../GenerationRunner.cpp" line="+39"/>
        <source> (remove them, or move what you changed into a file of your own, to generate them again)</source>
        <translation>（删除它们，或把你的修改移到自己的文件中，即可重新生成）</translation>
    </message>
</context>
<context>
    <name>PreviewModel</name>
    <message>
        <location filename="../PreviewModel.cpp" line="+21"/>
        <source>scaled from a base file</source>
        <translation>由基准文件缩放</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>from a hand-written smallest-width file</source>
        <translation>来自手写的最小宽度文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>from a qualified override, scaled</source>
        <translation>来自带限定符的覆盖文件，已缩放</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>left alone (px, a reference, ...)</source>
        <translation>保持不变（px、引用等）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>as written for a window size (w, h, large), not scaled</source>
        <translation>按窗口尺寸（w、h、large）所写，不缩放</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>excluded</source>
        <translation>已排除</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, capped by Scale at most</source>
        <translation>，已受最大缩放倍数限制</translation>
    </message>
    <message>
        <source>, held up by Never below</source>
        <translation>，已受最小缩放倍数限制</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>; a device of this width gets %1 now, %2 after Generate</source>
        <translation>；此宽度的设备现在得到 %1，生成后得到 %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nothing</source>
        <translation>无</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>; a device of this width gets it already</source>
        <translation>；此宽度的设备已经得到该值</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>bold: a device gets another value after Generate</source>
        <translation>粗体：生成后设备得到不同的值</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>italic: capped by Scale at most, or held up by Never below</source>
        <translation>斜体：受最大或最小缩放倍数限制</translation>
    </message>
</context>
<context>
    <name>WidthGroups</name>
    <message>
        <location filename="../WidthGroups.cpp" line="+18"/>
        <source>Phones</source>
        <translation>手机</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Large phones</source>
        <translation>大屏手机</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Foldables and small tablets</source>
        <translation>折叠屏和小平板</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tablets</source>
        <translation>平板</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Large tablets and desktop windows</source>
        <translation>大平板和桌面窗口</translation>
    </message>
</context>
<context>
    <name>WidthsView</name>
    <message>
        <location filename="../WidthsView.cpp" line="+50"/>
        <source>Select rows of the table to see their values at every width, at one scale.</source>
        <translation>在表格中选择行，以同一比例查看它们在各宽度下的值。</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1, capped</source>
        <translation>%1，已限制</translation>
    </message>
</context>
</TS>
