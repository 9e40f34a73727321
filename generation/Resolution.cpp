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
