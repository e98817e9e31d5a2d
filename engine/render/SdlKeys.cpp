/*
 * Translates SDL keycodes into the game's key names: consecutive runs of keys are computed by
 * offset, the others looked up one by one. It keeps no state.
 */
#include "engine/render/SdlKeys.h"

#include <SDL2/SDL_keycode.h>

namespace eng {

std::string SdlKeys::Name(int key) {
    // SDL letter keycodes are the lowercase ASCII values, so 'd' is offset 3 and gives "D".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    // F1 to F12 have consecutive codes: F11 is offset 10, and 1 + 10 gives "F11". Later function
    // keys are not in this run and get no name.
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
    // Keypad 0 follows 9 in SDL's numbering, so it cannot join this run and has its own case
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "Keypad" + std::to_string(1 + (key - SDLK_KP_1));
    switch (key) {
    case SDLK_ESCAPE: return "Escape";
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_DELETE: return "Delete";
    case SDLK_INSERT: return "Insert";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    case SDLK_UP: return "UpArrow";
    case SDLK_DOWN: return "DownArrow";
    case SDLK_LEFT: return "LeftArrow";
    case SDLK_RIGHT: return "RightArrow";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    case SDLK_LCTRL: return "LeftControl";
    case SDLK_RCTRL: return "RightControl";
    case SDLK_LALT: return "LeftAlt";
    case SDLK_RALT: return "RightAlt";
    case SDLK_MINUS: return "Minus";
    case SDLK_EQUALS: return "Equals";
    case SDLK_COMMA: return "Comma";
    case SDLK_PERIOD: return "Period";
    case SDLK_SLASH: return "Slash";
    case SDLK_BACKSLASH: return "Backslash";
    case SDLK_SEMICOLON: return "Semicolon";
    case SDLK_QUOTE: return "Quote";
    case SDLK_BACKQUOTE: return "BackQuote";
    case SDLK_LEFTBRACKET: return "LeftBracket";
    case SDLK_RIGHTBRACKET: return "RightBracket";
    case SDLK_KP_0: return "Keypad0";
    // Kept apart from "Return", so the two enter keys can be told apart.
    case SDLK_KP_ENTER: return "KeypadEnter";
    // Callers must expect an empty name for unlisted keys.
    default: return {};
    }
}

} // namespace eng
