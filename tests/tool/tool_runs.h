#pragma once

#include <string>
#include <vector>

#include "lib/map/sector_record.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

// hmktool with the given arguments, without a display or a chosen Qt platform, as a script in
// CI runs it.
process_result run_hmktool(const std::vector<std::string>& arguments);

// A word as bash reads it back unchanged, blanks and quotes included: in single quotes.
std::string shell_quoted(const std::string& word);

// The default map data file beside the program, and a table written as a map data file.
std::string default_map_path();
// A whole file as text.
std::string read_text(const std::string& path);

std::string write_map(const temp_dir& dir, const std::string& name, const sector_table& sectors);

// git run in the repository as a modder with a name and an address runs it.
process_result git(const temp_dir& repository, std::vector<std::string> arguments);

// hmktool as another user starts it: a copy of the program and its Qt module in a folder of
// their own that every user may enter. The build tree may lie where only its owner can reach
// it (a clone in root's home folder, mode 700), and there the other user could load neither.
class hmktool_for_another_user {
  public:
    hmktool_for_another_user();

    // Why hmktool cannot be run as another user here (the test is skipped with it), or empty:
    // it takes root, setpriv and a temporary folder every user may enter.
    const std::string& why_not() const { return why_not_; }

    // Runs the copy as the user nobody, without a display or a chosen Qt platform.
    process_result run(const std::vector<std::string>& arguments) const;

  private:
    temp_dir folder_;
    std::string why_not_;
};
