#pragma once

#include <QString>

#include <string_view>

// The names of the background slots. A name is kept language-free, in the
// form the record stores ("Hintergrund N", "Hintergrund N (fehlt)"), and
// translated only where it is shown (context "Backgrounds").
namespace BackgroundNames {

// The name of background `number` (from 1); `missing` when it has no picture.
QString Name(int number, bool missing);
// A stored name in the program's language; any other text unchanged.
QString Shown(const QString& name);
// A text stored under `context` in the program's language: a background
// name by its pattern, anything else by its exact text.
QString ShownStored(const char* context, std::string_view text);

}  // namespace BackgroundNames
