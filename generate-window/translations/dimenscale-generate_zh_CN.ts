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
<context>
    <name>PlanNotes</name>
    <message>
        <source>exclude &apos;%1&apos; matches no dimension</source>
        <translation>exclude &apos;%1&apos; 未匹配任何尺寸</translation>
    </message>
    <message>
        <source>%1 (allow-wide in dimenscale.toml lets it be)</source>
        <translation>%1（dimenscale.toml 中的 allow-wide 可以允许它）</translation>
    </message>
    <message>
        <source>%1 of 48dp or more %2 smaller than 48dp, the least touch target of Android&apos;s accessibility guidance (%3%4): min-scale = 1 in dimenscale.toml (or --min-scale 1) keeps every value at least as written, exclude keeps one as written</source>
        <translation>%1（48dp 或以上）缩放后%2小于 48dp，即 Android 无障碍指南中最小的触控目标（%3%4）：dimenscale.toml 中的 min-scale = 1（或 --min-scale 1）让每个值至少保持原值，exclude 让某个值保持原样</translation>
    </message>
    <message>
        <source>1 value</source>
        <translation>1 个值</translation>
    </message>
    <message>
        <source>%1 values</source>
        <translation>%1 个值</translation>
    </message>
    <message>
        <source>becomes</source>
        <translation>变得</translation>
    </message>
    <message>
        <source>become</source>
        <translation>变得</translation>
    </message>
    <message>
        <source>%1 is hand-written: read as a tier, never changed</source>
        <translation>%1 是手写的：作为层级读取，从不更改</translation>
    </message>
    <message>
        <source>%1 is hand-written at a width not in the list, which --overwrite does not replace: kept, and devices of those smallest widths take its values</source>
        <translation>%1 是手写的，其宽度不在列表中，--overwrite 不会替换它：保留它，这些最小宽度的设备使用它的值</translation>
    </message>
    <message>
        <source>%1 is a copy of a generated file in a place no run made it, so it is yours: read as a hand-written file, never replaced or removed</source>
        <translation>%1 是生成文件的副本，所在位置没有任何运行生成过它，因此它属于你：作为手写文件读取，从不替换或删除</translation>
    </message>
    <message>
        <source>%1 is defined for build products (product=...), which the build picks between: not scaled, every device keeps the app&apos;s values</source>
        <translation>%1 是为构建产品（product=...）定义的，由构建在其间选择：不缩放，每台设备保留应用的值</translation>
    </message>
    <message>
        <source>%1 holds resources other than dimensions, so it is kept; its dimensions are generated beside it</source>
        <translation>%1 包含尺寸以外的资源，因此保留它；它的尺寸生成在它旁边</translation>
    </message>
    <message>
        <source>also read, so that their values keep winning where they did: %1</source>
        <translation>也读取了这些文件，以便它们的值在原来胜出的地方继续胜出：%1</translation>
    </message>
    <message>
        <source>%1, so it was not read</source>
        <translation>%1，因此未读取</translation>
    </message>
    <message>
        <source>exclude keeps a value wider than the screen as written at every width (exclude = [...] in dimenscale.toml, or --exclude NAME); allow-wide lets it be scaled without a note</source>
        <translation>exclude 让比屏幕还宽的值在每个宽度都保持原样（dimenscale.toml 中的 exclude = [...]，或 --exclude NAME）；allow-wide 让它照常缩放而不再提示</translation>
    </message>
    <message>
        <source>%1:%2: %3 &quot;%4&quot;: %5 gives %6 at smallest width %7dp</source>
        <translation>%1:%2: %3 “%4”：%5 在最小宽度 %7dp 时变为 %6</translation>
    </message>
    <message>
        <source>%1:%2: %3 &quot;%4&quot; is %5 at smallest width %6dp, wider than the screen</source>
        <translation>%1:%2: %3 “%4” 在最小宽度 %6dp 时为 %5，比屏幕还宽</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是普通文件</translation>
    </message>
    <message>
        <source>the module&apos;s build.gradle</source>
        <translation>该模块的 build.gradle</translation>
    </message>
    <message>
        <source>aapt2, which the Android plugin links with, would take %1 (%2%3) from some devices: it removes entries it takes for duplicates that those devices need, unless it links without resource deduping: add to the android block of %4 (dimenscale.gradle does so for its builds)</source>
        <translation>Android 插件链接时所用的 aapt2 会让部分设备失去%1（%2%3）：它会删除它视为重复、而这些设备需要的条目，除非链接时不做资源去重：请在以下文件的 android 块中添加：%4（dimenscale.gradle 在它的构建中会这样做）</translation>
    </message>
    <message>
        <source>the value of 1 dimension</source>
        <translation> 1 个尺寸的值</translation>
    </message>
    <message>
        <source>the values of %1 dimensions</source>
        <translation> %1 个尺寸的值</translation>
    </message>
    <message>
        <source>; and of </source>
        <translation>；以及 </translation>
    </message>
    <message>
        <source>%1 is generated, but no longer made by this run; made before dimenscale-cli recorded digests, it may have been edited, so it is left: remove it with: %2</source>
        <translation>%1 是生成的，但此次运行不再生成它；它生成于 dimenscale-cli 记录摘要之前，可能已被编辑，因此保留：可用以下命令删除：%2</translation>
    </message>
    <message>
        <source>the %1 res folders read</source>
        <translation>读取的 %1 个 res 文件夹</translation>
    </message>
    <message>
        <source>the files read hold no dimension resource (&lt;dimen&gt;), so there is nothing to scale</source>
        <translation>读取的文件中没有尺寸资源（&lt;dimen&gt;），因此没有可缩放的内容</translation>
    </message>
    <message>
        <source>the values folders of %1 hold no dimension resource (&lt;dimen&gt;), so there is nothing to scale</source>
        <translation>%1 的 values 文件夹中没有尺寸资源（&lt;dimen&gt;），因此没有可缩放的内容</translation>
    </message>
    <message>
        <source>; the app&apos;s Kotlin code writes %1 sizes as literals (16.dp, 14.sp, in %2 files; extract --kotlin lists them): Compose sizes in code, which dimenscale does not rewrite; a size it should scale goes in values/dimens.xml, read with dimensionResource()</source>
        <translation>；应用的 Kotlin 代码以字面量写了 %1 个尺寸（16.dp、14.sp，在 %2 个文件中；extract --kotlin 会列出它们）：这是 Compose 写在代码中的尺寸，dimenscale 不会改写；需要缩放的尺寸请放进 values/dimens.xml，用 dimensionResource() 读取</translation>
    </message>
</context>
</TS>
