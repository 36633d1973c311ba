#pragma once

class TForm1;

// The window's views of the document: the pages, the "Files" box, the patch box and the title
// redraw from the document's signals alone. Until start-up has begun the history, the pages
// show only what start-up itself shows, as the editor has always started.
void bind_document_views(TForm1& form);
