#pragma once
// Turns a level source into a level model: the legend of the maps, the spots a level defines,
// its objects, help steps and solution.
//
// Map legend (one character per grid point; ' ' or '-' is no point):
//   .  floor            S  floor, the avatar starts here    D  floor, the drone starts here
//   P  floor + pickup   T  floor + the level's trophy       C  floor + checkpoint
//   E  end pad          ^ v < >  stairs climbing to the far side, near side, left, right
//   a-z (not v), 0-9    a spot the level defines with a 'spot' line
//
// Lines (targets are a character that occurs once on the maps, or x,y,z):
//   scene 01_Orion_01 | world Orion | title ... | idea ... | music Orion
//   spot c floor | trigger IDS | teleporter c2 | jump c2 | boost DIR | stop
//        | lever IDS [SwitchEnabled|SwitchDisabled|SingleUse] [DIR] | door IDS [open] | bridge IDS
//   platform IDS a b                  the deck starts at stop a and rides to stop b
//   pickup T | trophy T | checkpoint T | info IDS T
//   enemy NAME T guard DIR | enemy NAME T patrol T2 | enemy NAME T sleep DIR
//   caster NAME T DIR | prism NAME T DIR      a light caster's beam, a prism that turns it
//   receiver NAME T IDS                       lit, it switches the bridges of IDS
//   block NAME X,Y,Z X,Y,Z IDS                a stone in a beam, slid away and back by IDS
// Light casters and prisms carry ID_24; levels keep that bit for them.
//   help NAME IDS on|off T [quiet] [hint IDS]
//   tap T | tapobject NAME | wait SECONDS | idle
//   dialogue NAME SPEAKER ID_InfoNN|after NAME2 [endlevel], then its lines: say TEXT
//                                             (dialogue_builder.h)
// IDS: ID_0 ... ID_24, ID_Info00 ..., several joined by commas. DIR: ^ v < >.

#include "level-compiler/level_model.h"
#include "level-compiler/level_source.h"

namespace padvinder::level_compiler {

class LevelModelBuilder {
 public:
  // Throws SourceError naming the file and line of the first fault.
  [[nodiscard]] static LevelModel Build(const LevelSource& source);
};

}  // namespace padvinder::level_compiler
