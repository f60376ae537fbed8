// The view: which part of the playfield picture the window shows. Pure arithmetic over the
// world's view fields; the presentation layer copies that part of the picture.
#pragma once

namespace grubnik {

struct World;

// Puts the hero in the middle of the view, as far as the level's edges allow; without a hero
// the view stays where it is. Along an axis where the level is smaller than the view, the level
// is centred in the panel instead and stays there.
void CentreView(World& world);

// Moves the view so the hero stays inside its middle half, stopping at the level's edges.
void FollowHero(World& world);

// As FollowHero for the cell (x, y) instead of the hero.
void FocusCell(World& world, int x, int y);

}  // namespace grubnik
