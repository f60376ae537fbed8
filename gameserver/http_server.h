// The HTTP side of grubnik-server: one GET address (the path of the game's server address),
// answered by the RequestHandler, and one log line per request on stderr.
#pragma once

#include <string>

#include "gameserver/handlers.h"

namespace grubnik::gameserver {

// Serves until the process is stopped (SIGINT or SIGTERM end it cleanly). False when the
// address cannot be bound.
[[nodiscard]] bool Serve(const RequestHandler& handler, const std::string& host, int port);

}  // namespace grubnik::gameserver
