#pragma once

#include <string>
#include <vector>

// Who made the editor and where to reach them; shown in the footer, the information page and
// used by the links.
inline const std::string author_name = "The HMKTLX maintainers";
inline const std::string author_mail = "hmktlx@example.org";
inline const std::string homepage_address = "https://www.example.org/hmktlx/";
inline const std::string homepage_invitation = "Visit our homepage:";

// The 18 lines of the "Information" page.
std::vector<std::string> information_lines();

// The targets the footer's links open.
std::string mail_target();
