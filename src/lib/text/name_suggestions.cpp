/*
 * Finds the names nearest to a mistyped one and words them as a question. Both texts are folded to
 * upper case, each name gets an edit distance or a fixed rank for a matching beginning, and only
 * the names that share the lowest score are kept. The score therefore decides who is offered, and
 * the list's order decides who falls to the limit.
 */
#include "lib/text/name_suggestions.h"

#include <algorithm>
#include <numeric>

#include "lib/text/text_helpers.h"
#include "lib/text/text_records.h"

namespace {

std::string folded(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), ascii_upper);
    return out;
}

// The fewest single-letter insertions, deletions, changes and swaps of neighbours that turn
// one text into the other (the optimal string alignment distance).
std::size_t edit_distance(const std::string& a, const std::string& b) {
    const std::size_t columns = b.size() + 1;
    // One flat table, row by row: at(i, j) is the distance between the first i letters of a and
    // the first j of b. The first column and row are the cost of deleting or inserting everything.
    std::vector<std::size_t> d((a.size() + 1) * columns);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
        return d[i * columns + j];
    };
    for (std::size_t i = 0; i <= a.size(); ++i) {
        at(i, 0) = i;
    }
    std::iota(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(columns), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
            // Two neighbours swapped cost one step: "RAOD" to "ROAD" is 1 here, where two changes
            // would make it 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(a.size(), b.size());
}

struct candidate {
    std::size_t distance;
    std::size_t order;
};

}  // namespace

std::vector<std::string> closest_names(const std::string& typed, std::span<const std::string> names,
                                       std::size_t limit) {
    const std::string wanted = folded(typed);
    if (wanted.empty()) {
        return {};
    }
    // One edit is allowed for up to five letters, two for six to eight, three from nine. "Castren"
    // allows 2, so "Castren Airport", 8 edits away, enters by its beginning with 3 and loses to
    // any name within 2.
    const std::size_t allowed = std::max<std::size_t>(1, wanted.size() / 3);
    std::vector<candidate> close;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = folded(names[i]);
        const std::size_t distance = edit_distance(wanted, name);
        if (distance <= allowed) {
            close.push_back({distance, i});
        } else if (wanted.size() >= 3 && name.starts_with(wanted)) {
            // A name that begins with the text is close, but less so than a typo's name.
            close.push_back({allowed + 1, i});
        }
    }
    // Only the closest: "Dessert" is one letter from Desert, and Desert, road is no answer.
    const auto closest = std::min_element(
        close.begin(), close.end(),
        [](const candidate& a, const candidate& b) { return a.distance < b.distance; });
    std::vector<std::string> found;
    // When nothing was close, closest is the end iterator; the loop then has no turns and never
    // reads it.
    for (const candidate& name : close) {
        if (name.distance == closest->distance && found.size() < limit) {
            found.push_back(names[name.order]);
        }
    }
    return found;
}

std::string did_you_mean(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "";
    }
    std::string text = "did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // Only the last name is joined by "or": three names read A, B or C.
            text += i + 1 == names.size() ? " or " : ", ";
        }
        text += quoted_text(names[i]);
    }
    return text + "?";
}
