// Reads the per-cell entries of a level source: gates, question-mark texts and cell parameters.
#pragma once

#include "tools/levelsource/source_context.h"

namespace grubnik::tools {

// Needs the map read first: every entry must lie inside it.
void ReadEntries(const SourceContext& ctx, const toml::table& root, TPFInfo& info);

}  // namespace grubnik::tools
