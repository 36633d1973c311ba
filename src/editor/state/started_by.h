#pragma once

// Who started a file command, which decides how it goes: the user at its button is asked for
// the file in a dialog (and defaults asked for over edits count as a change); start-up, "Last
// Session" and the commands hand a path over in OpenDialog1's file name, and a picture load
// then says what it loaded; the command line hands paths over too, and loads a picture
// quietly.
enum class started_by { user, hand_over, command_line };
