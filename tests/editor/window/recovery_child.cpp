// An editor in a process of its own for the crash test: the real window and its bindings, as
// hmktlx builds them, with the scripted interaction in place of boxes.
//   recovery_child edit PROGRAM_DIR MAP     opens MAP, edits both sides and runs until killed
//   recovery_child restore PROGRAM_DIR      restores what a killed one left, saves the map data
//                                           file, checks the basic side and closes, discarding it
// The exit status is 0 when every check held; what failed is written to standard error.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "editor/map/map_commands.h"
#include "editor/window/main_window.h"
#include "editor/window/window_bindings.h"
#include "support/scripted_interaction.h"

namespace {

// What the edit makes and the restore checks.
constexpr int edited_group = 1;
constexpr std::size_t edited_position = 4;
constexpr std::uint8_t edited_value = 77;

int fail(const char* what) {
    std::fprintf(stderr, "recovery_child: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        return fail("usage: recovery_child edit|restore PROGRAM_DIR [MAP]");
    }
    const std::string mode = argv[1];
    const std::string program_dir = argv[2];
    std::vector<std::string> arguments;
    if (mode == "edit" && argc > 3) {
        arguments = {"-bin", argv[3]};
    }
    auto script = std::make_unique<scripted_interaction>();
    scripted_interaction& ui = *script;
    const auto form = build_editor_window(
        std::move(script), launch_options{program_dir + "hmktlx", std::move(arguments)});
    form->show();
    editor_document& document = form->document();
    if (mode == "edit") {
        if (!form->init()) {
            return fail("start-up failed");
        }
        set_enemy_value(document, edited_group, edited_position, edited_value);
        document.set_current_sector(35);
        set_sector_field(document, sector_field::sector_type, 7);
        document.set_current_sector(200);
        set_sector_field(document, sector_field::red_shirts, 99);
        return QApplication::exec();  // until killed
    }
    ui.answer_choice(0);
    ui.answer_choice(0);
    if (!form->init()) {
        return fail("start-up failed");
    }
    if (ui.answers_left()) {
        return fail("not both sides were offered");
    }
    if (!document.unsaved(data_side::basic) || !document.unsaved(data_side::additional)) {
        return fail("a restored side does not count as unsaved");
    }
    if (document.basic().enemy_groups[edited_group].data[edited_position] != edited_value) {
        return fail("the basic side was not restored");
    }
    write_additional(form->parts(), started_by::user);
    if (document.unsaved(data_side::additional)) {
        return fail("the restored map data could not be saved");
    }
    ui.answer_save_all(save_all_answer::discard);
    form->close();
    return ui.answers_left() ? fail("the close asked nothing") : 0;
}
