/*
 * Defines the global editor_state object, which has static storage duration.
 */
#include "core/declarations.h"

editor_state state;
