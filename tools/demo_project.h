// The demo database of the installation data, "Demo.vlr": one project with a
// complete hump, its catalogues, runs and simulation cases, so that a
// newcomer can open the run window and compute a case at once. The build
// writes it with make-demo; the input editor's window tests and its demo
// program use the same content.
//
// Table positions in metres with the summit at 0; gradients in per mille
// (positive rises); rolling resistance and wind zones in per cent of the
// basic value; retarder forces in kg per axle at the speed nodes 0, 0.2, 0.4,
// 0.6, 1, 2, 4, 6 and 10 m/s, one curve per axle-load step (t).
//
// The hump (450 m from the track origin at -100 m to the end of the
// classification tracks at 350 m):
//   -100 .. -10   arrival slope, falling 10 per mille, with the run-in
//                 retarder "3ZB" at -45 .. -33: a group standing at the
//                 origin rolls by itself into it
//    -10 ..  12   rounding over the summit (level at 0) into the steep first
//                 section; the groups are pushed over it at 1.1 to 1.3 m/s
//     12 ..  60   falling 45 per mille
//     60 ..  80   rounding to 15 per mille, main retarder "1HB" at 62 .. 82
//     80 .. 200   retarder zone, falling 15 per mille: double group retarder
//                 "61D" (code 6, two adjacent sections 120 .. 136, 138 .. 154)
//    200 .. 225   rounding to 2 per mille
//    225 .. 350   classification tracks, falling 2 per mille, with the code-8
//                 target retarder "8ZB" at 232 .. 250
//
// Content in brief: wagon types "Eanos bel", "Habb leer", "Shimmns",
// "Gbs leer"; retarder types "1HB", "3ZB", "61D", "8ZB"; runs "Eanos 1",
// "Eanos 3", "Gemischt 3", "Habbins 1", "Zug 4 leer"; the project "Velmarot"
// with one variant of each section kind (two of the rolling resistance),
// the tracks "Gleis 21" and "Gleis 22" and the simulation cases "Gruppe",
// "Leichtl." and "Schwerl." with three stored experiments each (one per run
// mode). The content holds their header rows; the installed database holds
// their full results as well, which make-demo computes (tools/make_demo.cpp).
#pragma once

#include <memory>
#include <string>

#include "data/project_builder.h"
#include "data/tree.h"

namespace vel::demo {

// Adds the demo content to an empty project tree.
void BuildDemo(data::ProjectBuilder& b);
// The demo database as a tree of the current structure.
std::unique_ptr<data::Tree> MakeDemoTree();
// Writes the demo database to `file`; throws when it cannot be written.
void WriteDemoDatabase(const std::string& file);

}  // namespace vel::demo
