#pragma once
#include <functional>

// Saves that belong together. The game keeps two files: the preference store (coins, ownership, claims,
// names) and achievement.json (progress). A step that changes both - a purchase, an advert reward, a
// daily or achievement claim, the migration - runs inside Run, so that a kill at any moment leaves the
// state before the step or the state after it, never a mix the game would not produce:
//   1. while the step runs nothing reaches disk: the store's saves and the achievement saves are held;
//   2. the new achievement records are staged in the preference store (AchievementManager::kPendingKey);
//   3. the preference store is saved once - this save is the moment the step happens;
//   4. achievement.json is written and the staged copy dropped. A kill between 3 and 4 is mended at the
//      next start, which finds the staged copy and writes it to the file.
// Every change that touches both files goes through here; a step inside a step joins the outer one.
class LinkedSave {
public:
    static void Run(const std::function<void()>& step);
    [[nodiscard]] static bool Running();
};
