/*
 * Filters a list by a typed text, ignoring the case of ASCII letters. Each name is searched for
 * the first place the text occurs, and that position decides its group: 0 goes to the front,
 * anything further in goes behind.
 */
#include "lib/text/name_offers.h"

#include <algorithm>

#include "lib/text/text_helpers.h"

namespace {

bool same_letter(char a, char b) {
    return ascii_upper(a) == ascii_upper(b);
}

// Where the typed text stands in the name, or npos.
std::size_t position_in(const std::string& name, const std::string& typed) {
    const auto found =
        std::search(name.begin(), name.end(), typed.begin(), typed.end(), same_letter);
    // An empty text in an empty name also finds the end, yet counts as position 0, not as a miss.
    return found == name.end() && !typed.empty() ? std::string::npos
                                                 : static_cast<std::size_t>(found - name.begin());
}

}  // namespace

std::vector<std::size_t> names_holding(const std::string& typed,
                                       std::span<const std::string> names) {
    std::vector<std::size_t> beginning;
    std::vector<std::size_t> inside;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::size_t at = position_in(names[index], typed);
        // For "sam", "SAM site" gives 0 and "Woods, SAM site" gives 7.
        if (at == 0) {
            beginning.push_back(index);
        } else if (at != std::string::npos) {
            inside.push_back(index);
        }
    }
    beginning.insert(beginning.end(), inside.begin(), inside.end());
    return beginning;
}
