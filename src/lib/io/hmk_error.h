#pragma once

#include <stdexcept>

// The editor's one family of exceptions: every failure the editor, hmktool and the data
// generator raise is an hmk_error, so that where a failure ends, one catch of the base takes
// it whatever it is.
//
//   io_error      lib/io            a read, write, move or close that failed after a
//                                   successful open; it ends the command that was running
//   image_error   lib/picture       a picture that cannot be shown
//   text_fault    lib/text          a readable text refused at a line, with the line's text_error
//   tool_error    programs/hmktool  a failure that ends an hmktool command, with its exit status
//   source_error  data/generator    a mistake in a source of the default data files
//
// Who catches what:
//   - the editor's handler wrapper (run_handler) catches hmk_error, and any other
//     standard exception a handler lets out, and shows its text in the general error report;
//   - "Load Map" (GetPCXFile) catches every failure of a picture load as
//     a whole and shows its one message;
//   - each text reader turns text_fault into its result, so no text_fault leaves a reader;
//   - hmktool's main prints a tool_error and exits with its status, and any other hmk_error
//     with status 2; its Qt module turns every failure into text at its entry points;
//   - the generator prints any failure and exits with 1.
class hmk_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
