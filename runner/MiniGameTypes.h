#pragma once
// The bonus stage's kinds and difficulties; stored and authored as ints.

enum class MiniGameType { Target = 0, Animal = 1, Dummy = 2, Fruits = 3, Wheel = 4, BonusCards = 5 };
enum class MiniGameDifficulty { Easy = 0, Medium = 1, Hard = 2 };
