#pragma once
#include <functional>
#include <string>

namespace eng {

class World;
struct CommandLine;

// What the game hands the engine's runner.
struct GameHooks {
    std::function<void()> registerTypes;   // the game's component types
    std::string defaultContentDir;         // used without --content
};

// The wheelhero program: command line, data folder, content, the world and its main loop.
class App {
public:
    static int Main(int argc, char** argv, const GameHooks& hooks);

    // Registers every engine module's types (the app does it before loading content; tests too).
    static void RegisterEngineTypes();
    // Sets up a world to play content: build list and module settings from the project.
    static void PrepareWorld(World& world);

private:
    static int RunHeadless(World& world, const CommandLine& options);
};

} // namespace eng
