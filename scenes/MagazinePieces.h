#pragma once
// The piece the dropped-piece pool ("DroppedPiecePool") hands out: template "DroppedPiece".
namespace scenes {

inline constexpr const char* kDroppedPieceTemplate = "DroppedPiece";

void RegisterDroppedPieceTemplate();

}  // namespace scenes
