/*
 * Gives the engine the game's types and content folder, then runs it.
 */
#include "engine/app/App.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    eng::GameHooks hooks;
    hooks.registerTypes = game::RegisterGameTypes;
    hooks.defaultContentDir = WHEELHERO_CONTENT_DIR;
    return eng::App::Main(argc, argv, hooks);
}
