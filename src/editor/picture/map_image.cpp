#include "editor/picture/map_image.h"

#include <QPushButton>
#include <exception>
#include <string>

#include "draw/pcx_bitmap.h"
#include "editor/document/editor_document.h"
#include "editor/document/file_dialogs.h"
#include "editor/form/main_window.h"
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

void GetPCXFile(TForm1& form, started_by by) {
    emptied_on_exit empty_afterwards(form.OpenDialog1);
    if (by == started_by::user) {
        form.OpenDialog1.filter = map_image_filter;
        form.OpenDialog1.file_name.clear();
        // A cancelled dialog leaves the file name empty: nothing is loaded then.
        run_file_dialog(form.ui(), form.document(), form.OpenDialog1, file_kind::picture,
                        dialog_use::open);
    }
    const std::string path = form.OpenDialog1.file_name;
    if (path.empty()) {
        return;
    }
    // The one place where every failure of a load is caught as a whole: a missing file, a
    // stream that is neither a supported PCX nor a bitmap, a damaged picture all end in the
    // same box, and nothing changes.
    try {
        TPCXBitmap bitmap;
        bitmap.LoadFromFile(path);
        form.Image1->set_picture(bitmap.image());
    } catch (const std::exception&) {
        form.ui().show_error(invalid_picture_message);
        return;
    }
    run_context& context = form.document().context();
    context.map_file = path;
    context.loaded.map = true;
    if (by == started_by::hand_over) {
        form.ui().show_message(loaded_message + path);
    }
}

void default_map(TForm1& form, started_by) {
    run_context& context = form.document().context();
    form.Image1->set_picture(LoadPictureFromFile(context.program_dir + default_picture_name));
    context.map_file.clear();
    context.loaded.map = true;
}

void load_start_map(TForm1& form) {
    const std::string game_picture = game_map_picture(form.document().context());
    if (file_exists(game_picture)) {
        form.OpenDialog1.file_name = game_picture;
        GetPCXFile(form);
    } else {
        default_map(form);
    }
}
