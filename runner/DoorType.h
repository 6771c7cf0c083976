#pragma once
// The kind of a gate, stored as its integer in level files.
enum class DoorType { Power = 0, Rate = 1, Range = 2, Multiplier = 3, BulletSize = 4, Money = 5 };

// A gate's tower and wall kinds; DoorController names them TowerTypes and BlockTypes. They live
// here so the level record can hold them without the gate's header.
enum class DoorTowerTypes { None = 0, Brick = 1, Crystal = 2, Stone = 3 };
enum class DoorBlockTypes { None = 0, Wood = 1, Brick = 2, Concrete = 3, Metal = 4 };
