#include "generation/Resolution.h"

#include <algorithm>
#include <set>

namespace {

// Of the folders left, those of the density Android takes for the device.
// Android compares the configurations one after the other in the order its
// compiler sorts them, by density among those that agree before it: the
// later one wins where it is better (ResTable_config::isBetterThan), so of
// values and values-mdpi, alike for the comparison, the order decides.
void keepNearestDensity(const std::vector<Qualifiers> &folders, const Qualifiers &device, std::vector<int> &left)
{
    std::vector<int> densities;
    for (const int i : left)
        densities.push_back(folders[size_t(i)].number(QualifierKind::density));
    std::sort(densities.begin(), densities.end());
    int best = densities.front();
    for (const int density : densities) {
        if (density != best && isBetterDensity(density, best, device.number(QualifierKind::density)))
            best = density;
    }
    std::erase_if(left, [&](int i) { return folders[size_t(i)].number(QualifierKind::density) != best; });
}

} // namespace

bool isBetterDensity(int density, int other, int requested)
{
    constexpr int medium = 160;
    const qint64 own = density == 0 ? medium : density;
    const qint64 theirs = other == 0 ? medium : other;
    // anydpi is taken before any density that Android would scale.
    if (own == anyDensity)
        return true;
    if (theirs == anyDensity)
        return false;
    const qint64 wanted = requested == 0 || requested == anyDensity ? medium : requested;
    const qint64 high = std::max(own, theirs);
    const qint64 low = std::min(own, theirs);
    const bool ownIsHigher = own >= theirs;
    if (wanted >= high)
        return ownIsHigher;
    if (low >= wanted)
        return !ownIsHigher;
    // Between the two: scaling down counts as twice as good as scaling up.
    return ((2 * low) - wanted) * high > wanted * wanted ? !ownIsHigher : ownIsHigher;
}

std::vector<int> deviceDensities(const std::vector<int> &folderDensities)
{
    // Android's choice between two densities changes only at either of them
    // and where scaling down stops being the better (isBetterDensity): a
    // density on each side of every such point, and the buckets, stand for all.
    std::set<qint64> points{120, 160, 213, 240, 320, 420, 480, 640};
    std::set<qint64> own{160};
    for (const int density : folderDensities) {
        if (density != anyDensity)
            own.insert(density == 0 ? 160 : density);
    }
    for (const qint64 low : own) {
        for (const qint64 high : own) {
            if (high <= low)
                continue;
            points.insert(low);
            points.insert(high);
            // The largest wanted density w for which (2 low - w) high > w * w.
            qint64 w = low;
            while (w + 1 < high && (2 * low - (w + 1)) * high > (w + 1) * (w + 1))
                ++w;
            points.insert(w);
        }
    }
    std::set<int> densities;
    for (const qint64 point : points) {
        for (const qint64 near : {point - 1, point, point + 1}) {
            if (near > 0 && near < anyDensity)
                densities.insert(int(near));
        }
    }
    return {densities.begin(), densities.end()};
}

int chosenFolder(const std::vector<Qualifiers> &folders, const Qualifiers &device)
{
    std::vector<int> left;
    for (int i = 0; i < int(folders.size()); ++i) {
        if (fitsDevice(folders[i], device))
            left.push_back(i);
    }
    for (int k = 0; k < qualifierKinds && left.size() > 1; ++k) {
        const auto kind = QualifierKind(k);
        if (kind == QualifierKind::density) {
            keepNearestDensity(folders, device, left);
            continue;
        }
        const auto rank = [&](int i) {
            // Android weighs an available width and height together: of the
            // folders that fit, the one whose width and height add up to
            // most (ResTable_config::isBetterThan), so w600dp loses to h720dp.
            if (kind == QualifierKind::availableWidth)
                return folders[i].has(kind) || folders[i].has(QualifierKind::availableHeight)
                           ? folders[i].number(kind) + folders[i].number(QualifierKind::availableHeight)
                           : -1;
            if (kind == QualifierKind::availableHeight)
                return -1;
            if (!folders[i].has(kind))
                return -1;
            if (kind == QualifierKind::locale)
                return int(folders[i][kind].size());
            return isRanked(kind) ? folders[i].number(kind) : 0;
        };
        int best = -1;
        for (const int i : left)
            best = std::max(best, rank(i));
        if (best >= 0)
            std::erase_if(left, [&](int i) { return rank(i) != best; });
    }
    return left.empty() ? -1 : left.front();
}

Qualifiers setOf(const Qualifiers &folder)
{
    return folder.withSmallestWidth(1).withoutImpliedVersion().withoutSmallestWidth();
}

std::optional<Qualifiers> joined(const Qualifiers &a, const Qualifiers &b)
{
    Qualifiers both = a;
    for (int i = 0; i < qualifierKinds; ++i) {
        const auto kind = QualifierKind(i);
        if (!b.has(kind) || b[kind] == a[kind])
            continue;
        if (!a.has(kind) || (isRanked(kind) && b.number(kind) > a.number(kind))) {
            both = both.with(kind, b[kind]);
        } else if (isRanked(kind)) {
            continue;
        } else if (kind == QualifierKind::locale && fitsDevice(Qualifiers().with(kind, a[kind]), Qualifiers().with(kind, b[kind]))) {
            both = both.with(kind, b[kind]);
        } else if (!(kind == QualifierKind::locale && fitsDevice(Qualifiers().with(kind, b[kind]), Qualifiers().with(kind, a[kind])))) {
            return std::nullopt;
        }
    }
    return both;
}

Qualifiers deviceOf(const Qualifiers &qualifiers, int width)
{
    Qualifiers device = qualifiers.withSmallestWidth(width);
    for (const auto &[kind, form] : {std::pair{QualifierKind::availableWidth, "w%1dp"}, std::pair{QualifierKind::availableHeight, "h%1dp"}})
        device = device.with(kind, QString::fromLatin1(form).arg(std::max(width, qualifiers.number(kind))));
    return device.asCompiled();
}

bool inAndroidsOrder(const Qualifiers &a, const Qualifiers &b)
{
    for (int k = 0; k < qualifierKinds; ++k) {
        const auto kind = QualifierKind(k);
        if (a.has(kind) != b.has(kind))
            return !a.has(kind);
        if (a[kind] != b[kind])
            return a.number(kind) != b.number(kind) ? a.number(kind) < b.number(kind) : a[kind] < b[kind];
    }
    return false;
}

QString compiledFolderName(const QString &folder) { return Qualifiers::ofFolder(folder).asCompiled().folderName(); }

std::optional<QString> windowSizeQualifierOf(const Qualifiers &folder)
{
    for (const QualifierKind kind : {QualifierKind::availableWidth, QualifierKind::availableHeight, QualifierKind::screenSize}) {
        if (folder.has(kind))
            return folder[kind];
    }
    return std::nullopt;
}
