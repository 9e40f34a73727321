/*
 * Predicts which values of a resource aapt2 would drop as duplicates. Qualifiers become
 * Configurations of plain numbers, dominates() and compatible() compare these, and sortsBefore()
 * gives the order in which they enter a tree where each value hangs under one that dominates it.
 * removedByDeduping() walks that tree from the leaves up and marks a value equal to its parent's,
 * unless another value could then take its place. The comparisons follow aapt2's rules, so a
 * shortcut in one of them can change which values are marked.
 */
#include "generation/Deduping.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <set>
#include <tuple>

namespace {

using Kind = QualifierKind;

// A configuration as aapt2 holds it: each qualifier as its number or code
// (ResTable_config's constants: port 1, land 2; night 2), 0 for none.
struct Configuration {
    // Indexed by QualifierKind. The entry for the locale is just 1 when there is one; its text is
    // kept in the fields below.
    std::array<int, qualifierKinds> code{};
    QString locale;
    QString languageAndRegion;
    // Language, region, script and variant.
    QStringList localeParts;

    int operator[](Kind kind) const { return code[size_t(kind)]; }
    // The text of the locale must be compared as well, since the codes of "de" and "fr" are both
    // 1.
    bool operator==(const Configuration &other) const { return code == other.code && locale == other.locale; }
};

int codeOf(Kind kind, const QString &text)
{
    // Built at the first call and kept; a name's place in its list is its code, so the order of
    // the names matters.
    static const std::array<QStringList, qualifierKinds> codes = [] {
        std::array<QStringList, qualifierKinds> codes;
        const auto set = [&](Kind kind, const char *names) { codes[size_t(kind)] = QString::fromLatin1(names).split(u'|'); };
        set(Kind::layoutDirection, "ldltr|ldrtl");
        set(Kind::screenAspect, "notlong|long");
        set(Kind::roundScreen, "notround|round");
        set(Kind::wideColorGamut, "nowidecg|widecg");
        set(Kind::highDynamicRange, "lowdr|highdr");
        set(Kind::orientation, "port|land|square");
        set(Kind::uiMode, "normal|desk|car|television|appliance|watch|vrheadset");
        set(Kind::nightMode, "notnight|night");
        set(Kind::touchscreen, "notouch|stylus|finger");
        set(Kind::keyboard, "keysexposed|keyshidden|keyssoft");
        set(Kind::textInput, "nokeys|qwerty|12key");
        set(Kind::navigationKeys, "navexposed|navhidden");
        set(Kind::navigation, "nonav|dpad|trackball|wheel");
        return codes;
    }();
    // indexOf() counts from 0 and gives -1 for an unknown name, so "land" becomes 2 and an unknown
    // name 0, the same as no qualifier.
    return int(codes[size_t(kind)].indexOf(text)) + 1;
}

// The language, region, script and variant of a locale qualifier (de-rAT,
// b+sr+Latn+RS).
QStringList localePartsOf(const QString &locale)
{
    if (!locale.startsWith(u"b+")) {
        // "de-rAT" splits into "de" and "AT"; for "de" alone, value(1) gives an empty region.
        const QStringList parts = locale.split(QStringLiteral("-r"));
        return {parts.value(0), parts.value(1), {}, {}};
    }
    const QStringList subtags = locale.split(u'+');
    QStringList parts{subtags.value(1), {}, {}, {}};
    // Subtags are told apart by their length: in "b+sr+Latn+RS", Latn with 4 letters is the script
    // and RS with 2 the region. Three characters starting with a digit, as in "419", are a region
    // too.
    for (qsizetype i = 2; i < subtags.size(); ++i) {
        const QString &subtag = subtags[i];
        if (subtag.size() == 2 || (subtag.size() == 3 && subtag[0].isDigit()))
            parts[1] = subtag.toUpper();
        else if (subtag.size() == 4)
            parts[2] = subtag;
        else
            parts[3] = subtag;
    }
    return parts;
}

Configuration configurationOf(const Qualifiers &qualifiers)
{
    Configuration configuration;
    for (int kind = 0; kind < qualifierKinds; ++kind) {
        const QString &text = qualifiers[Kind(kind)];
        if (text.isEmpty())
            continue;
        switch (Kind(kind)) {
        case Kind::mcc:
        case Kind::mnc:
        case Kind::smallestWidth:
        case Kind::availableWidth:
        case Kind::availableHeight:
        case Kind::screenSize:
        case Kind::density:
        case Kind::version:
            // These kinds carry a number of their own, which keeps them comparable by size:
            // sw600dp gives 600, below the 720 of sw720dp.
            configuration.code[size_t(kind)] = qualifiers.number(Kind(kind));
            break;
        case Kind::locale:
            configuration.locale = text;
            configuration.localeParts = localePartsOf(text);
            // What aapt2 compares for a conflict and a match: not the script or variant.
            configuration.languageAndRegion = configuration.localeParts[0] + u'-' + configuration.localeParts[1];
            configuration.code[size_t(kind)] = 1;
            break;
        default:
            configuration.code[size_t(kind)] = codeOf(Kind(kind), text);
        }
    }
    return configuration;
}

// The kinds that state a minimum, where a device with more still matches; the others must be
// equal.
bool isRankedForMatch(Kind kind)
{
    return kind == Kind::smallestWidth || kind == Kind::availableWidth || kind == Kind::availableHeight || kind == Kind::screenSize ||
           kind == Kind::version;
}

// ResTable_config::match, with a configuration for the device: each
// qualifier of a is b's, or at most b's where ranked; a density always
// matches, and with it (MatchWithDensity) a has none or b's.
bool matchesWithDensity(const Configuration &a, const Configuration &b)
{
    for (int i = 0; i < qualifierKinds; ++i) {
        const Kind kind = Kind(i);
        const int own = a[kind];
        // A qualifier that a lacks asks nothing of b. Density is left to the end, where it has a
        // rule of its own.
        if (own == 0 || kind == Kind::density)
            continue;
        if (kind == Kind::locale) {
            if (a.languageAndRegion != b.languageAndRegion)
                return false;
        } else if (isRankedForMatch(kind)) {
            // sw600dp matches sw720dp, as 600 is at most 720, but not the other way round. Where b
            // lacks the kind its number is 0, so it does not match.
            if (own > b[kind])
                return false;
        } else if (own != b[kind]) {
            // A keyboard exposed matches a device whose keyboard is soft.
            if (!(kind == Kind::keyboard && own == 1 && b[kind] == 3))
                return false;
        }
    }
    // Stricter than on a device, where a density always matches: an a with a density needs a b
    // with the same one.
    return a[Kind::density] == 0 || a[Kind::density] == b[Kind::density];
}

// The kinds in the order ResTable_config::isMoreSpecificThan weighs them
// (density never counts), and in the order of ConfigDescription's
// HasHigherPrecedenceThan.
constexpr std::array<Kind, 21> specificityOrder{
    Kind::mcc,         Kind::mnc,          Kind::locale,     Kind::layoutDirection,  Kind::smallestWidth,  Kind::availableWidth,
    Kind::availableHeight, Kind::screenSize, Kind::screenAspect, Kind::roundScreen,   Kind::highDynamicRange, Kind::wideColorGamut,
    Kind::orientation, Kind::uiMode,       Kind::nightMode,  Kind::touchscreen,      Kind::keyboard,       Kind::navigationKeys,
    Kind::textInput,   Kind::navigation,   Kind::version};
constexpr std::array<Kind, 22> precedenceOrder{
    Kind::mcc,         Kind::mnc,          Kind::locale,     Kind::layoutDirection,  Kind::smallestWidth,  Kind::availableWidth,
    Kind::availableHeight, Kind::screenSize, Kind::screenAspect, Kind::roundScreen,   Kind::highDynamicRange, Kind::wideColorGamut,
    Kind::orientation, Kind::uiMode,       Kind::nightMode,  Kind::density,          Kind::touchscreen,    Kind::keyboard,
    Kind::navigationKeys, Kind::textInput, Kind::navigation, Kind::version};

bool isMoreSpecific(const Configuration &a, const Configuration &b)
{
    // The first kind that just one of them has decides. Where both have it with different values,
    // as sw600dp and sw720dp, the search goes on to the next kind.
    for (const Kind kind : specificityOrder) {
        if (kind == Kind::locale ? a.locale == b.locale : a[kind] == b[kind])
            continue;
        if (a[kind] == 0)
            return false;
        if (b[kind] == 0)
            return true;
    }
    return false;
}

// The first kind either has decides: a is higher where b lacks it. Where
// both have it, whatever their values, a is not.
bool hasHigherPrecedence(const Configuration &a, const Configuration &b)
{
    for (const Kind kind : precedenceOrder) {
        if (a[kind] != 0 || b[kind] != 0)
            return b[kind] == 0;
    }
    // Reached when neither has a kind of the order; two equal configurations, such as two
    // defaults, give false.
    return !(a == b);
}

// Whether a can stand in for b wherever b applies. sw600dp dominates sw600dp-land, as it matches
// the same devices with fewer demands. land does not: the smallest width weighs more than the
// orientation, so sw600dp-land has the higher precedence.
bool dominates(const Configuration &a, const Configuration &b)
{
    if (a == b)
        return true;
    // aapt2 dedupes nothing across locales.
    if (a.locale != b.locale)
        return false;
    // The locales are equal at this point, so the default dominates just those configurations that
    // have no locale.
    if (a == Configuration())
        return true;
    return matchesWithDensity(a, b) && !matchesWithDensity(b, a) && !isMoreSpecific(a, b) && !hasHigherPrecedence(b, a);
}

bool conflicts(const Configuration &a, const Configuration &b)
{
    // The kinds that state a minimum, and density and version, are absent: sw600dp and sw720dp can
    // both apply to one device, whereas port and land cannot.
    static constexpr std::array<Kind, 16> kinds{Kind::mcc,          Kind::mnc,         Kind::locale,           Kind::layoutDirection,
                                                Kind::screenAspect, Kind::uiMode,      Kind::nightMode,        Kind::roundScreen,
                                                Kind::highDynamicRange, Kind::wideColorGamut, Kind::orientation, Kind::touchscreen,
                                                Kind::keyboard,     Kind::navigationKeys, Kind::textInput,     Kind::navigation};
    for (const Kind kind : kinds) {
        if (a[kind] == 0 || b[kind] == 0)
            continue;
        if (kind == Kind::locale ? a.languageAndRegion != b.languageAndRegion : a[kind] != b[kind])
            return true;
    }
    return false;
}

// One device may match both and neither stands in for the other, as with land and sw600dp. This is
// the case in which dropping one can let the other win.
bool compatible(const Configuration &a, const Configuration &b)
{
    return !conflicts(a, b) && !dominates(a, b) && !dominates(b, a);
}

// The order aapt2 keeps a resource's values in (ResTable_config::compare),
// which is the order its dominator tree takes them in: fields packed as
// ResTable_config packs them, in the order it compares them.
std::array<qint64, 10> sortKeyOf(const Configuration &c)
{
    // Each entry packs several kinds with the weightier one in the higher bits, and earlier
    // entries outweigh later ones. The 0 in second place stands for the locale, which
    // sortsBefore() compares itself. As the version comes before the smallest width, sw600dp-v21
    // sorts after sw720dp.
    return {qint64(c[Kind::mnc]) << 16 | c[Kind::mcc],
            0,
            qint64(c[Kind::density]) << 16 | c[Kind::touchscreen] << 8 | c[Kind::orientation],
            qint64(c[Kind::navigationKeys] << 2 | c[Kind::keyboard]) << 16 | c[Kind::navigation] << 8 | c[Kind::textInput],
            c[Kind::version],
            qint64(c[Kind::layoutDirection]) << 6 | c[Kind::screenAspect] << 4 | c[Kind::screenSize],
            c[Kind::roundScreen],
            qint64(c[Kind::highDynamicRange]) << 2 | c[Kind::wideColorGamut],
            qint64(c[Kind::nightMode]) << 4 | c[Kind::uiMode],
            qint64(c[Kind::smallestWidth]) << 32 | qint64(c[Kind::availableHeight]) << 16 | c[Kind::availableWidth]};
}

bool sortsBefore(const Configuration &a, const Configuration &b)
{
    const auto keyA = sortKeyOf(a);
    const auto keyB = sortKeyOf(b);
    // Only the first entry outranks the locale, so it is compared before it and the rest after it.
    if (keyA[0] != keyB[0])
        return keyA[0] < keyB[0];
    // Locales as ResTable_config packs language and region into one number,
    // the region's last letter the most significant; then script and variant.
    const auto packed = [](const QStringList &parts) {
        const QString both = parts[0].leftJustified(2, QChar(0), true) + parts[1].leftJustified(2, QChar(0), true);
        // "deAT" is compared as T, A, e, d. Without regions the second letter of the language
        // decides first, so "fa" comes before "de".
        return std::tuple(both[3].unicode(), both[2].unicode(), both[1].unicode(), both[0].unicode(), parts[2], parts[3]);
    };
    // A configuration without a locale has an empty list, and packed() reads four parts, so four
    // empty ones stand in for it. They sort before a real language.
    if (a.localeParts != b.localeParts)
        return packed(a.localeParts.isEmpty() ? QStringList{{}, {}, {}, {}} : a.localeParts) <
               packed(b.localeParts.isEmpty() ? QStringList{{}, {}, {}, {}} : b.localeParts);
    return keyA < keyB;
}

// aapt2's DominatorTree: each value under the configurations that dominate it.
struct Node {
    // The index of the value in the vectors of configurations and compiled values.
    int value = -1; // -1 for the root
    // Not owning: the parent owns the node through its children, so its address must not change
    // while the tree is in use.
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
};

class Tree {
public:
    // Keeps a reference, so the configurations must outlive the tree and keep their order.
    explicit Tree(const std::vector<Configuration> &configurations)
        : configurations_(configurations)
    {
    }

    bool nodeDominates(const Node &a, const Node &b) const
    {
        // The root stands above every value, even above the default configuration, and no value
        // dominates it.
        if (b.value < 0)
            return a.value < 0;
        if (a.value < 0)
            return true;
        return dominates(configurations_[size_t(a.value)], configurations_[size_t(b.value)]);
    }

    // Puts node somewhere below at. Values added earlier may move under it, so the shape of the
    // tree depends on the order of the calls.
    void add(Node &at, std::unique_ptr<Node> node)
    {
        // Those of its children that the new one dominates go under it.
        for (std::unique_ptr<Node> &child : at.children) {
            if (nodeDominates(*node, *child)) {
                child->parent = node.get();
                node->children.push_back(std::move(child));
            }
        }
        // The children moved away have left null pointers behind, which the next loop would
        // dereference.
        std::erase_if(at.children, [](const std::unique_ptr<Node> &child) { return child == nullptr; });
        for (std::unique_ptr<Node> &child : at.children) {
            if (nodeDominates(*child, *node)) {
                // Goes down into the first child that dominates the node, though others might as
                // well; the node then has this one as its parent. It has been moved from, so the
                // loop must end here.
                add(*child, std::move(node));
                return;
            }
        }
        node->parent = &at;
        at.children.push_back(std::move(node));
    }

    Node root;

private:
    const std::vector<Configuration> &configurations_;
};

// A value as aapt2 compiles it: 16.0dp and 16dp are one value.
QString compiledValue(const QString &value)
{
    static const QStringList units{QStringLiteral("dp"), QStringLiteral("dip"), QStringLiteral("sp"), QStringLiteral("px"),
                                   QStringLiteral("pt"), QStringLiteral("in"),  QStringLiteral("mm")};
    const QString trimmed = value.trimmed();
    for (const QString &unit : units) {
        // "dp" is tried before "dip", which is harmless, as "16dip" does not end with "dp".
        if (!trimmed.endsWith(unit))
            continue;
        bool isNumber = false;
        const double number = trimmed.chopped(unit.size()).trimmed().toDouble(&isNumber);
        // Nine significant digits are kept, and dip is written as dp, so "16.0dip", "16 dp" and
        // "16dp" all give "16dp". Text without a number before the unit falls through and is
        // compared as it stands.
        if (isNumber)
            return QString::number(number, 'g', 9) + (unit == u"dip" ? QStringLiteral("dp") : unit);
    }
    return trimmed;
}

} // namespace

bool dominatesForDeduping(const Qualifiers &a, const Qualifiers &b)
{
    return dominates(configurationOf(a), configurationOf(b));
}

bool compatibleForDeduping(const Qualifiers &a, const Qualifiers &b)
{
    return compatible(configurationOf(a), configurationOf(b));
}

// values[i] belongs to qualifiers[i], and both results use the same index. With 16dp by default
// and 20dp for sw600dp and sw720dp, sw720dp hangs under sw600dp and is removed, while sw600dp
// differs from the default and stays.
DedupingRemovals removedByDeduping(const std::vector<Qualifiers> &qualifiers, const std::vector<QString> &values)
{
    std::vector<Configuration> configurations;
    std::vector<QString> compiled;
    for (size_t i = 0; i < qualifiers.size(); ++i) {
        configurations.push_back(configurationOf(qualifiers[i]));
        compiled.push_back(compiledValue(values[i]));
    }
    DedupingRemovals removals{std::vector<bool>(configurations.size(), false), std::vector<bool>(configurations.size(), false)};
    // A value is removed only where another holds it too.
    if (std::set<QString>(compiled.cbegin(), compiled.cend()).size() == compiled.size())
        return removals;
    // Indices are sorted rather than the values, so the results can be given in the caller's
    // order.
    std::vector<int> order(configurations.size());
    std::iota(order.begin(), order.end(), 0);
    // The tree takes the values in this order; a stable sort leaves equal configurations in the
    // order they were given.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sortsBefore(configurations[size_t(a)], configurations[size_t(b)]); });
    Tree tree(configurations);
    for (const int i : order) {
        auto node = std::make_unique<Node>();
        node->value = i;
        tree.add(tree.root, std::move(node));
    }
    // Bottom up: the children of a node before it; a value removed no longer counts.
    const auto visit = [&](const auto &self, const Node &node, bool siblingsOnly, std::vector<bool> &removed) -> void {
        // Children go first, so that each is compared with its parent's value before the parent
        // itself is marked.
        for (const std::unique_ptr<Node> &child : node.children)
            self(self, *child, siblingsOnly, removed);
        const Node *parent = node.parent;
        // A value directly under the root has nothing above it to fall back on, so it stays.
        if (parent == nullptr || parent->value < 0)
            return;
        const size_t own = size_t(node.value);
        if (compiled[own] != compiled[size_t(parent->value)])
            return;
        // Another value still present, compatible and different might be chosen instead of the
        // parent's if this one went, so it makes this one stay.
        const auto keeps = [&](size_t other) {
            return !removed[other] && compatible(configurations[own], configurations[other]) && compiled[own] != compiled[other];
        };
        // The two rules can differ. Add 24dp for land to the example above: land is compatible
        // with sw720dp, so comparing with every value keeps sw720dp. Among siblings land does not
        // count, as it hangs under the default and sw720dp under sw600dp, so sw720dp is removed.
        if (siblingsOnly) {
            // The value itself is among the siblings, but being equal to itself it does not hold
            // itself back.
            for (const std::unique_ptr<Node> &sibling : parent->children) {
                if (keeps(size_t(sibling->value)))
                    return;
            }
        } else {
            for (size_t other = 0; other < configurations.size(); ++other) {
                if (keeps(other))
                    return;
            }
        }
        removed[own] = true;
    };
    // Each rule marks its removals in a vector of its own, so neither affects the other. Within
    // one rule the marks carry over from one child of the root to the next, so the order of the
    // walk counts.
    for (const std::unique_ptr<Node> &child : tree.root.children) {
        visit(visit, *child, false, removals.everyValue);
        visit(visit, *child, true, removals.siblings);
    }
    return removals;
}

// Two equal configurations give false both ways, as a sort's comparison must.
bool aaptSortsBefore(const Qualifiers &a, const Qualifiers &b)
{
    return sortsBefore(configurationOf(a), configurationOf(b));
}
