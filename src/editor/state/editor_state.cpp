/*
 * Defines the one global object that holds the editor's state.
 */
#include "editor/state/editor_state.h"

editor_state state;
