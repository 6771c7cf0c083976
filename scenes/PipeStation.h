#pragma once
// The upgrade pipe's templates: "Pipe" (the offers' station with three target sets) and
// "PipeTutorial" (one set of six, fixed doors), plus the bulge that carries a target through the
// pipe. Positions are relative to the level record, whose z is the doors' line.
namespace scenes {

inline constexpr const char* kPipeTemplate = "Pipe";
inline constexpr const char* kPipeTutorialTemplate = "PipeTutorial";
inline constexpr const char* kPipeBulgeTemplate = "PipeBulge";

void RegisterPipeTemplates();

}  // namespace scenes
