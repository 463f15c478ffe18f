/*
 * Computes, without widgets, what the input editor's page buttons and panels show and applies
 * their bulk edits to the edit view's cursors. Bulk edits take a snapshot of the presented rows
 * first and visit them by row pointer, freezing the cursor's controls meanwhile and returning to
 * the row that was current before. ApplyToAllRetarders also collects all matching sections across
 * every variant before changing any, then runs the retarder check. The catalogue panel functions
 * decide visibility from the type code derived from a name, returning nullopt where nothing is to
 * change.
 */
#include "shell/editor/page_actions.h"

#include <vector>

#include "data/field_text.h"
#include "platform/number_text.h"
#include "platform/translation.h"
#include "shell/editor/editor_checks.h"
#include "sim/codes.h"
#include "sim/track.h"

namespace vel::editor {

namespace {

// Freezes a cursor's controls for the lifetime of the guard.
class FrozenControls {
 public:
  // The constructor freezes and the destructor thaws, so controls are enabled again even when a
  // Post inside the guarded block throws.
  explicit FrozenControls(data::Cursor& c) : c_(c) { c_.DisableControls(); }
  ~FrozenControls() { c_.EnableControls(); }
  FrozenControls(const FrozenControls&) = delete;
  FrozenControls& operator=(const FrozenControls&) = delete;

 private:
  data::Cursor& c_;
};

// A snapshot in presentation order; walking it instead of stepping with Next keeps a post that
// reorders the table from skipping or repeating a row, as long as the row pointers remain valid
// while rows are edited.
std::vector<const data::Row*> PresentedRows(const data::Cursor& c) {
  std::vector<const data::Row*> rows;
  for (int i = 0; i < c.RecordCount(); ++i) rows.push_back(c.RowAt(i));
  return rows;
}

// Each row is made current, edited and posted on its own, so every change is a separate post.
void SetFloatAndPost(data::Cursor& c, const data::Row* row, const char* field, double value) {
  c.GotoRow(row);
  c.Edit();
  c.FieldByName(field).SetFloat(value);
  c.Post();
}

}  // namespace

bool ClearTrackVariant(data::Cursor& gleis, std::string_view column) {
  // Returns false before calling Edit, so a table without rows never gets a blank track appended.
  if (!gleis.Active() || !gleis.CurrentRow()) return false;
  gleis.Edit();
  gleis.FieldByName(column).Clear();
  gleis.Post();
  return true;
}

BasicResistanceField RefreshBasicResistance(data::Cursor& wagen) {
  BasicResistanceField out;
  if (!wagen.Active()) return out;
  // Moving to the first row is a side effect the callers see: the tests expect RecNo 1 afterwards.
  wagen.First();
  int n = wagen.RecordCount();
  if (n == 0) return out;
  int f = wagen.FindFieldIndex("W0grund");
  // Exactly the same value, read as numbers (a null reads as 0).
  const double first = wagen.ValueOf(*wagen.RowAt(0), f).AsFloat();
  for (int i = 1; i < n; ++i)
    if (wagen.ValueOf(*wagen.RowAt(i), f).AsFloat() != first) return out;
  out.enabled = true;
  // Four decimals in the user's format, so 1.5 under German settings gives "1,5000".
  out.text = FloatToStrF(first, 15, 4);
  return out;
}

bool ApplyBasicResistanceToAll(data::Cursor& wagen, std::string_view text, UserDialogs& dialogs) {
  double value = 0;
  // Checks the text before any row is touched; with German settings "2,75" parses and "abc" shows
  // the message and returns false.
  if (!TryStrToFloatSafe(text, value)) {
    dialogs.Show(DialogKind::Information, "", Translate("EditorChecks", kMustBeNumeric), kButtonOk);
    return false;
  }
  if (!wagen.Active()) return true;
  wagen.CheckBrowseMode();
  // The current row is saved before the loop and restored inside the guard, so the user stays on
  // the same wagon.
  const data::Row* current = wagen.CurrentRow();
  {
    FrozenControls frozen(wagen);
    for (const data::Row* r : PresentedRows(wagen)) SetFloatAndPost(wagen, r, "W0grund", value);
    if (current) wagen.GotoRow(current);
  }
  return true;
}

int ResetBasicResistanceFromCatalogue(data::Cursor& wagen, const data::Cursor& wagenKatalog) {
  if (!wagen.Active()) return 0;
  wagen.CheckBrowseMode();
  const data::Row* current = wagen.CurrentRow();
  int typeField = wagen.FindFieldIndex("ID_WagenTyp");
  int changed = 0;
  {
    FrozenControls frozen(wagen);
    for (const data::Row* r : PresentedRows(wagen)) {
      data::Value type = wagen.ValueOf(*r, typeField);
      // A type that is not in the catalogue keeps the wagon's value.
      if (data::LookupValue(wagenKatalog, "ID_WagenTyp", type, "ID_WagenTyp").IsNull()) continue;
      data::Value w0 = data::LookupValue(wagenKatalog, "ID_WagenTyp", type, "W0grund");
      SetFloatAndPost(wagen, r, "W0grund", w0.AsFloat());
      ++changed;
    }
    if (current) wagen.GotoRow(current);
  }
  // Counts only the wagons that took a catalogue value; with three catalogue wagons and one of an
  // unknown type the result is 3.
  return changed;
}

RetarderPanel RefreshRetarderPanel(data::Cursor& bremsAbsch, std::string_view selectedField) {
  RetarderPanel out;
  const char* heading = nullptr;
  if (selectedField == "Xu")
    heading = VEL_TRANSLATE_NOOP("EditorChecks", "Untere Grenze");
  else if (selectedField == "Xo")
    heading = VEL_TRANSLATE_NOOP("EditorChecks", "Obere Grenze");
  else if (selectedField == "Xein")
    heading = VEL_TRANSLATE_NOOP("EditorChecks", "Einschlt. Punkt");
  if (!heading || !bremsAbsch.Active()) return out;
  out.visible = true;
  out.caption =
      bremsAbsch.FieldByName("BauartName").AsString() + ": " + Translate("EditorChecks", heading) + " [m]";
  if (const data::Row* row = bremsAbsch.CurrentRow()) {
    int f = bremsAbsch.FindFieldIndex(selectedField);
    // The grid's text (two decimals, e.g. 110,00) and the edit text at full precision (110,004)
    // come from the same cell.
    out.value = FieldDisplayText(bremsAbsch, *row, f);
    out.editText = FieldEditText(bremsAbsch, *row, f);
  }
  return out;
}

int ApplyToAllRetarders(data::TEditDataModule& view, std::string_view field, std::string_view text,
                        UserDialogs& dialogs) {
  data::Cursor& bremsen = view.BremsenCDS;
  data::Cursor& absch = view.BremsAbschCDS;
  bremsen.CheckBrowseMode();
  // The rows themselves are remembered: a changed bound may move the section
  // in the order, and the user stays on it.
  const data::Row* currentVariant = bremsen.Active() ? bremsen.CurrentRow() : nullptr;
  const data::Row* currentSection = absch.Active() ? absch.CurrentRow() : nullptr;
  double value = 0;
  if (!TryStrToFloatSafe(text, value)) {
    dialogs.Show(DialogKind::Information, "", Translate("EditorChecks", kMustBeNumeric), kButtonOk);
    return -1;
  }
  // Without a current section there is nothing to match, so 0 is returned and the retarder check
  // is not run.
  if (!absch.Active() || !absch.CurrentRow()) return 0;
  const std::string type = absch.FieldByName("ID_BauartKod").AsString();
  const std::string column(field);
  // The type code and the exact value of the current section are the match key for every variant;
  // a section matches only when both are equal, floats compared exactly.
  const double wanted = absch.FieldByName(column).AsFloat();

  int changed = 0;
  {
    FrozenControls frozenVariants(bremsen);
    FrozenControls frozenSections(absch);
    // Every matching section of every variant, found before anything changes.
    std::vector<std::pair<const data::Row*, std::vector<const data::Row*>>> matches;
    for (const data::Row* variant : PresentedRows(bremsen)) {
      // Making each variant current switches the detail table to its sections before they are
      // collected.
      bremsen.GotoRow(variant);
      int typeField = absch.FindFieldIndex("ID_BauartKod"), valueField = absch.FindFieldIndex(column);
      std::vector<const data::Row*> sections;
      for (const data::Row* s : PresentedRows(absch))
        if (absch.ValueOf(*s, typeField).AsText() == type &&
            absch.ValueOf(*s, valueField).AsFloat() == wanted)
          sections.push_back(s);
      if (!sections.empty()) matches.emplace_back(variant, std::move(sections));
    }
    for (auto& [variant, sections] : matches) {
      for (const data::Row* s : sections) {
        bremsen.GotoRow(variant);
        absch.GotoRow(s);
        // Each section is edited while its variant is in edit state too; the section is posted
        // first, then the variant.
        bremsen.Edit();
        absch.Edit();
        absch.FieldByName(column).SetFloat(value);
        absch.Post();
        bremsen.Post();
        ++changed;
      }
    }
    if (currentVariant) bremsen.GotoRow(currentVariant);
    if (currentSection) absch.GotoRow(currentSection);
  }
  // Runs after both guards have thawed the controls, and also when no section matched.
  BremsenKontrolle(view, dialogs);
  return changed;
}

// A skid is a name whose type code equals kKodSkid.
bool IsSkidName(std::string_view name) { return sim::TypCodeAusName(std::string(name)) == sim::kKodSkid; }

namespace {
bool IsPerAxleType(std::string_view name) {
  return sim::TypCodeAusName(std::string(name)) == sim::kKodPerAxle8;
}
}  // namespace

std::optional<CataloguePanels> CataloguePanelsAfterScroll(std::string_view name) {
  if (name.empty()) return std::nullopt;
  CataloguePanels p;
  // After a scroll the type-8 group is always set explicitly, shown only for kKodPerAxle8 names.
  p.type8Visible = IsPerAxleType(name);
  p.brakeShoeVisible = IsSkidName(name);
  p.idleTabVisible = !p.brakeShoeVisible;
  return p;
}

std::optional<CataloguePanels> CataloguePanelsOnClick(std::string_view name) {
  if (name.empty()) return std::nullopt;
  CataloguePanels p;
  p.brakeShoeVisible = IsSkidName(name);
  p.idleTabVisible = !p.brakeShoeVisible;
  // A click only ever hides the type-8 group; for "8A" it returns nullopt where a scroll would
  // return true.
  if (p.brakeShoeVisible) p.type8Visible = false;  // otherwise the group stays as it is
  return p;
}

std::optional<bool> Type8GroupOnPageEnter(std::string_view firstName) {
  if (firstName.empty()) return std::nullopt;
  return IsPerAxleType(firstName);
}

}  // namespace vel::editor
