// The page-specific buttons and panels of the input editor, without widgets:
// the track page's "ohne ..." buttons, the run page's basic-resistance field,
// the retarder page's value panel and the retarder-type catalogue's panels.
// The window shows what these functions compute and calls them on clicks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/views.h"
#include "platform/translation.h"
#include "platform/user_dialogs.h"

namespace vel::editor {

inline constexpr const char* kMustBeNumeric =
    VEL_TRANSLATE_NOOP("EditorChecks", "Muss numerisches Wert sein!");

// ---- track page ("Gleis") --------------------------------------------------

// The "ohne ..." buttons with the variant column each one clears.
struct TrackVariantButton {
  const char* caption;
  const char* column;
};
inline constexpr TrackVariantButton kTrackVariantButtons[] = {
    {"ohne Bogen", "ID_Bogen"},          {"ohne Bremsen", "ID_Brems"},       {"ohne Weichen", "ID_Weich"},
    {"ohne Rollwiderstand", "ID_RollW"}, {"ohne Luftwiderstand", "ID_Luft"}, {"ohne Wirkzonen", "ID_WirkZon"},
};

// Sets the variant column of the current track to null and posts. A table
// without a current row is left alone (false): no blank track is created.
bool ClearTrackVariant(data::Cursor& gleis, std::string_view column);

// ---- run page ("Zirivo") ---------------------------------------------------

struct BasicResistanceField {
  bool enabled = false;
  // The common "W0grund" in fixed notation with 4 decimals; empty when the
  // field is disabled (it then keeps the text it has).
  std::string text;
};
// Moves the wagons of the current run to their first row; the field is
// enabled when the run has wagons and all have exactly the same "W0grund".
BasicResistanceField RefreshBasicResistance(data::Cursor& wagen);
// "Für alle Wagen einstellen": sets "W0grund" of every wagon of the current run
// to the number in `text` (the user's format). Text that is no number shows
// kMustBeNumeric and changes nothing (false). The current wagon stays current.
bool ApplyBasicResistanceToAll(data::Cursor& wagen, std::string_view text, UserDialogs& dialogs);
// "Auf die Katalogwerte zurücksetzen": every wagon whose type is in the
// catalogue takes the type's "W0grund"; the others keep theirs. Returns the
// number of wagons changed.
int ResetBasicResistanceFromCatalogue(data::Cursor& wagen, const data::Cursor& wagenKatalog);

// ---- retarder page ("Bremsen") ---------------------------------------------

struct RetarderPanel {
  bool visible = false;  // also whether "Für alle Bremseneinträge ändern" is enabled
  std::string caption;   // type name + ": " + heading + " [m]"
  std::string value;     // the cell's text as shown in the grid
  std::string editText;  // the value at full precision, for the edit field
};
// The panel for the selected column of the retarder-section grid: shown for
// "Xu", "Xo" and "Xein", hidden for any other column.
RetarderPanel RefreshRetarderPanel(data::Cursor& bremsAbsch, std::string_view selectedField);

// "Für alle Bremseneinträge ändern": in every retarder variant of the project,
// every section of the current section's type whose `field` equals the
// current section's value exactly gets the number in `text`. Text that is no
// number shows kMustBeNumeric and changes nothing. The matching sections are
// collected before any is changed, so a change that moves a section in the
// order skips none. Both tables return to their rows, then the retarder check
// runs. Returns the number of sections changed (-1 for text that is no number).
int ApplyToAllRetarders(data::TEditDataModule& view, std::string_view field, std::string_view text,
                        UserDialogs& dialogs);

// ---- retarder-type catalogue page ("Bremsen Katalog") ----------------------

// A skid: a type name beginning with "0" (its type code) or with the letter A
// in either case. One rule for cursor moves and clicks alike.
bool IsSkidName(std::string_view name);

struct CataloguePanels {
  std::optional<bool> type8Visible;  // the coefficients B0..C1; nullopt = unchanged
  bool brakeShoeVisible = false;     // the friction-coefficient label and its panels
  bool idleTabVisible = true;        // the tab "Leerlaufkräfte"
};
// After a move of the catalogue cursor; nullopt (nothing changes) for an empty name.
std::optional<CataloguePanels> CataloguePanelsAfterScroll(std::string_view name);
// After a click or a key release in the catalogue grid; nullopt for an empty name.
std::optional<CataloguePanels> CataloguePanelsOnClick(std::string_view name);
// Entering the page: whether the first row's name shows the type-8 group;
// nullopt (unchanged) for an empty name.
std::optional<bool> Type8GroupOnPageEnter(std::string_view firstName);

}  // namespace vel::editor
