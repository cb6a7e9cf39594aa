/*
 * Holds the program-wide State in one function-local static, with the procedures that load and
 * save its settings and FAK mapping by their data-file names. Each name goes through DataFilePath,
 * so a file already on disk is found whatever its case before a new path is built.
 */
#include "frelane/core/main_module.h"

#include "frelane/core/field_helpers.h"
#include "frelane/core/settings_file.h"
#include "platform/os/file_lookup.h"

namespace frelane::modMain {

// Function-local static: it is built on the first call, so it exists before any caller uses it,
// whatever order static objects are initialised in.
State& Get() {
  static State state;
  return state;
}

// Assigns a freshly constructed State, so every field goes back to its default initialiser,
// including the identity FAK map.
void Reset() { Get() = State(); }

std::string DataFilePath(const std::string& name) {
  if (std::optional<std::string> found = os::FindFileNoCase(DataDirectory(), name)) {
    return *found;
  }
  return os::JoinPath(DataDirectory(), name);
}

bool LoadSettings(std::string* error) {
  // Read beside the live record: a failed re-read mid-session must not blank the settings
  // that a later save would then write over the user's file.
  SettingsRecord fresh;
  // A failed read returns before the assignment, so Get().settings keeps its old contents.
  if (!ReadSettingsFile(DataFilePath(kSettingsFileName), &fresh, error)) return false;
  Get().settings = fresh;
  return true;
}

bool SaveSettings(std::string* error) {
  return WriteSettingsFile(DataFilePath(kSettingsFileName), Get().settings, error);
}

std::string CaptionWithEffectiveDate() {
  const SettingsRecord& s = Settings();
  return Trim(s.Text(settings::kCompanyName)) + " - Effective: " +
         Trim(s.Text(settings::kEffectiveDateText));
}

void LoadClassTable() { Get().class_table = MakeClassTable(); }

void LoadFAK() { ReadFakFile(DataFilePath(kFakFileName), Get().class_table, &Get().fak); }

bool SaveFAK(std::string* error) {
  return WriteFakFile(DataFilePath(kFakFileName), Get().class_table, &Get().fak, error);
}

// Qualified so it calls the namespace-level function with the held table and map; unqualified, the
// name would resolve to this function.
std::optional<std::int16_t> LookupFAKClass(std::int16_t freight_class) {
  return frelane::LookupFAKClass(Get().class_table, Get().fak.map, freight_class);
}

bool IsValidClass(double value) { return frelane::IsValidClass(Get().class_table, value); }

bool SameClass(std::string_view text, std::string_view entry) {
  // A typed value that folds to 0 matches no entry, even an entry that also folds to 0.
  const double typed = FoldedClass(SafeValue(text));
  return typed != 0 && typed == FoldedClass(SafeValue(entry));
}

}  // namespace frelane::modMain
