#pragma once
// What a drop target does with a released box.
class Chest;

class IDropable {
public:
    virtual ~IDropable() = default;
    virtual void Drop(Chest* selectedChest, int partIndex) = 0;
};
