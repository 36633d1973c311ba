#pragma once

class TForm1;

// The information page's text, and the footer's three links.
void fill_information_page(TForm1& form);
void mail_me(TForm1& form);
void visit_homepage(TForm1& form);
void view_readme(TForm1& form);
