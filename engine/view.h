// The view: which part of the playfield picture the window shows. Pure arithmetic over the
// world's view fields; the presentation layer copies that part of the picture.
#pragma once

namespace grubnik {

struct World;

// Puts the hero in the middle of the view, as far as the level's edges allow; without a hero
// the view stays where it is.
void CentreView(World& world);

}  // namespace grubnik
