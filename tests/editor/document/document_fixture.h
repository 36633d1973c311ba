#pragma once

#include <gtest/gtest.h>

#include <QUndoStack>
#include <string>

#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/sector_types.h"
#include "support/map_fixture.h"

// A document as start-up leaves it: a map whose ways all agree loaded from the defaults,
// sector A1 current, the history begun and clean.
struct started_document {
    editor_document document;
    started_document() {
        load_sectors(document, agreeing_map(), "", "Load defaults");
        document.set_edit_mode(1);
        document.start_history();
    }
    QUndoStack& sectors_history() { return *document.stack(data_side::additional); }

    // The history holds one step named `text`, which undoes to `before` and redoes to the
    // sectors as they stand.
    void expect_one_step(const std::string& text, const sector_table& before) {
        const sector_table after = document.sectors();
        ASSERT_EQ(sectors_history().count(), 1);
        EXPECT_EQ(sectors_history().text(0).toStdString(), text);
        sectors_history().undo();
        EXPECT_EQ(document.sectors(), before);
        sectors_history().redo();
        EXPECT_EQ(document.sectors(), after);
    }
};

inline const std::uint8_t road = type_named("Road");
inline const std::uint8_t plains = type_named("Plains");

// The sector a name gives ("C10").
inline int sector_named(const std::string& name) {
    const auto place = parse_sector_name(name);
    return place ? sector_of_place(*place) : 0;
}

inline std::uint8_t way_of(const editor_document& document, const std::string& sector,
                           int direction) {
    return document.sector(sector_named(sector)).*member_of(way_field(direction));
}
