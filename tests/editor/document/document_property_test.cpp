#include <gtest/gtest.h>

#include <random>
#include <set>

#include "editor/document/document_fixture.h"
#include "lib/map/sector_edits.h"

namespace {

// Random edits, pastes, agreements, loads, undos and redos with "Keep ways in agreement" on:
// after every one the ways agree, the current sector is a sector, and the history stands at a
// state the document was really in.
TEST(document_property, random_operations_and_undos_keep_the_document_whole) {
    started_document start;
    editor_document& document = start.document;
    document.keep_ways_in_agreement(true);
    QUndoStack& history = start.sectors_history();
    std::vector<sector_table> seen = {document.sectors()};  // the state at each history index
    std::mt19937 random(20261217);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const QObject fields[2];

    for (int step = 0; step < 3000; ++step) {
        const int action = pick(0, 9);
        if (action <= 1 && history.canUndo()) {
            history.undo();
        } else if (action == 2 && history.canRedo()) {
            history.redo();
        } else {
            document.set_current_sector(pick(1, sector_count));
            std::set<int> chosen;
            for (int i = pick(0, 6); i > 0; --i) {
                chosen.insert(pick(1, sector_count));
            }
            document.select(chosen);
            if (action <= 6) {
                const auto field = static_cast<sector_field>(pick(0, 7));
                set_sector_field(document, field, static_cast<std::uint8_t>(pick(0, 38)),
                                 pick(0, 1) == 1, &fields[pick(0, 1)]);
            } else if (action == 7) {
                const int from = pick(1, sector_count);
                paste_into_sectors(document, document.sector(from), from);
            } else if (action == 8) {
                make_chosen_ways_agree(document, pick(0, 1) == 0 ? agreement_winner::named_sector
                                                                 : agreement_winner::neighbour);
            } else {
                load_sectors(document, agreeing_map(), "/maps/m.bin", "Open m.bin");
            }
            // A step pushed lets the steps that could be redone go; an operation that changed
            // nothing pushes none and keeps them.
            if (history.index() == history.count()) {
                seen.resize(static_cast<std::size_t>(history.index()));
                seen.push_back(document.sectors());
            }
        }
        ASSERT_TRUE(disagreeing_pairs(document.sectors()).empty()) << "step " << step;
        ASSERT_GE(document.current_sector(), 1);
        ASSERT_LE(document.current_sector(), sector_count);
        ASSERT_EQ(document.sectors(), seen.at(static_cast<std::size_t>(history.index())))
            << "step " << step;
    }
}

}  // namespace
