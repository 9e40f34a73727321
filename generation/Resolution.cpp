#include "generation/Resolution.h"

#include <algorithm>

int chosenFolder(const std::vector<Qualifiers> &folders, const Qualifiers &device)
{
    std::vector<int> left;
    for (int i = 0; i < int(folders.size()); ++i) {
        if (fitsDevice(folders[i], device))
            left.push_back(i);
    }
    for (int k = 0; k < qualifierKinds && left.size() > 1; ++k) {
        const auto kind = QualifierKind(k);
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
