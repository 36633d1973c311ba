/*
 * Chooses, loads and shows the picture under the sector grid, keeping the run's map file and its
 * loaded flag in step with it. A path reaches the loader through the open dialog's file name, put
 * there by the user's choice or by a caller before the command runs. The start-up choice uses that
 * same route for the game's picture and otherwise takes the default bitmap.
 */
#include "editor/picture/map_image.h"

#include <exception>
#include <string>

#include "draw/pcx_bitmap.h"
#include "editor/document/editor_document.h"
#include "editor/document/file_dialogs.h"
#include "editor/form/editor_parts.h"
#include "editor/form/map_view.h"
#include "lib/io/data_files.h"
#include "lib/io/file_exists.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr const char* map_image_filter = "Map Image (*.PCX)|*.PCX";
constexpr const char* loaded_message = "Map image loaded from ";
constexpr const char* invalid_picture_message =
    "Invalid PCX file format.\rProbably 24 bit or higher image.";

// The game keeps its strategic map picture at data\interface\b_map.pcx below its folder.
std::string game_map_picture(const run_context& context) {
    return context.program_dir + "data" + path_separator + "interface" + path_separator +
           "b_map.pcx";
}

}  // namespace

bool load_map_picture(map_view& image, run_context& context, interaction& ui,
                      const std::string& path, bool say_so) {
    // The one place where every failure of a load is caught as a whole, so that nothing
    // changes.
    try {
        // The file is decoded into a local bitmap, so a failure here has not touched the shown
        // picture yet.
        TPCXBitmap bitmap;
        bitmap.LoadFromFile(path);
        image.set_picture(bitmap.image());
    } catch (const std::exception&) {
        ui.show_error(invalid_picture_message);
        return false;
    }
    // Reached only once the new picture is shown, so a failed load keeps the old path and flag.
    context.map_file = path;
    context.loaded.map = true;
    if (say_so) {
        ui.show_message(loaded_message + path);
    }
    return true;
}

void GetPCXFile(const editor_parts& parts, started_by by) {
    // Set up before the dialog runs, so the name is emptied on every way out, a cancelled dialog
    // included.
    const emptied_on_exit empty_afterwards(parts.OpenDialog1);
    if (by == started_by::user) {
        // A cancelled dialog leaves the file name empty: nothing is loaded then.
        choose_file(parts.ui, parts.document, parts.OpenDialog1, map_image_filter,
                    dialog_kind::picture, dialog_use::open);
    }
    const std::string path = parts.OpenDialog1.file_name;
    if (!path.empty()) {
        // Only a hand-over announces its success; a user's own choice and the command line stay
        // quiet.
        load_map_picture(parts.Image1, parts.document.context(), parts.ui, path,
                         by == started_by::hand_over);
    }
}

void default_map(const editor_parts& parts, started_by) {
    run_context& context = parts.document.context();
    // The bitmap is read before the path is cleared, so a read that throws leaves the old path in
    // place.
    parts.Image1.set_picture(LoadPictureFromFile(context.program_dir + default_picture_name));
    context.map_file.clear();
    context.loaded.map = true;
}

void load_start_map(const editor_parts& parts) {
    const std::string game_picture = game_map_picture(parts.document.context());
    if (file_exists(game_picture)) {
        // The command started here is a hand-over by default, so it takes this name without a
        // dialog and reports the load in a message.
        parts.OpenDialog1.file_name = game_picture;
        GetPCXFile(parts);
    } else {
        default_map(parts);
    }
}
