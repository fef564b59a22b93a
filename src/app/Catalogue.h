#pragma once
// What outside tools may set: every remote value (key, type, built-in
// default and the range the game holds it to) and the bot's player models
// and paces, as one JSON object (`hexvale --catalogue`). The balance lab
// checks an experiment against it before any game runs.
#include <string>

namespace app {

std::string CatalogueJson();

}  // namespace app
