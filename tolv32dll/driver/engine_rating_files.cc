/*
 * Hands the rating engine views of a tariff's files, opening each one through the shared
 * TariffFileSet just before it is returned. The constructor binds every view once from the set.
 * Each accessor asks the set to open the matching file for the current tariff, and Points and
 * RateIndex also pass the origin and destination point codes. An accessor returns the bound view
 * on success, an error number on failure, or a null view where the file may be absent. Close lets
 * go of the files that are read once, by kind.
 */
#include "tolv32dll/driver/engine_rating_files.h"

namespace tolv {
namespace {

// Wraps an error number in a Result of any type, so that each accessor can return early in one
// line.
template <typename T>
Result<T> Fail(ErrorNumber e) {
  return Result<T>::Error(e);
}

}  // namespace

// Every view is bound here once, and the accessors below only open the file behind it;
// points_destination_ alone is built from the whole set rather than from one of the set's
// accessors.
EngineRatingFiles::EngineRatingFiles(TariffFileSet& set, const CurrentTariff& tariff,
                                     const PointState& points)
    : set_(set),
      tariff_(tariff),
      points_(points),
      exp_(set.file(TariffFileKind::kExp)),
      min_(set.file(TariffFileKind::kMin)),
      e_base_(set.file(TariffFileKind::kEBase)),
      e_matrix_(set.file(TariffFileKind::kEMatrix)),
      points_destination_(set),
      points_origin_(set.points_origin()),
      rate_index_(set.rate_index()),
      rates_(set.rates()),
      rba_(set.rba()),
      direct_indirect_(set.direct_indirect()),
      exceptions_(set.exceptions()) {}

// With optional true, a failed open gives a null view only when the set reports that it found no
// file. For example, Exp passes true, so a tariff without an EXP file gets null, while Min, EBase
// and EMatrix pass false and turn any failed open into an error.
Result<const FileView*> EngineRatingFiles::Kind(TariffFileKind kind, const TariffFileView& view,
                                                bool optional) {
  const ErrorNumber e = set_.Open(kind, tariff_);
  if (e != kOk) {
    // Only a file that is not there is absent; one there that cannot be used is an error.
    if (optional && set_.last_open_found_none()) return static_cast<const FileView*>(nullptr);
    return Fail<const FileView*>(e);
  }
  return static_cast<const FileView*>(&view);
}

// A tariff without EXP points has no substitutions.
Result<const FileView*> EngineRatingFiles::Exp() { return Kind(TariffFileKind::kExp, exp_, true); }

// Passes side and alternate through to the set unchanged; on success both point views come back
// together, origin first.
Result<PointFiles> EngineRatingFiles::Points(char side, bool alternate) {
  const ErrorNumber e = set_.TariffFile_OpenPoints(tariff_, points_.origin.code,
                                                   points_.destination.code, side, alternate);
  if (e != kOk) return Fail<PointFiles>(e);
  return PointFiles{&points_origin_, &points_destination_};
}

Result<const FileView*> EngineRatingFiles::RateIndex() {
  const ErrorNumber e =
      set_.TariffFile_OpenRateIndex(tariff_, points_.origin.code, points_.destination.code);
  if (e != kOk) return Fail<const FileView*>(e);
  return static_cast<const FileView*>(&rate_index_);
}

Result<const FileView*> EngineRatingFiles::Rates() {
  const ErrorNumber e = set_.TariffFile_OpenRates(tariff_);
  if (e != kOk) return Fail<const FileView*>(e);
  return static_cast<const FileView*>(&rates_);
}

Result<const FileView*> EngineRatingFiles::RbaCompanion() {
  const ErrorNumber e = set_.TariffFile_OpenRbaCompanion(tariff_);
  // The set's -1 is taken as no companion file, which gives a null view rather than an error.
  if (e == -1) return static_cast<const FileView*>(nullptr);
  if (e != kOk) return Fail<const FileView*>(e);
  return static_cast<const FileView*>(&rba_);
}

Result<const FileView*> EngineRatingFiles::Rba() {
  const ErrorNumber e = set_.TariffFile_OpenRba(tariff_);
  if (e != kOk) return Fail<const FileView*>(e);
  return static_cast<const FileView*>(&rba_);
}

Result<const FileView*> EngineRatingFiles::Min() { return Kind(TariffFileKind::kMin, min_, false); }

Result<const FileView*> EngineRatingFiles::DirectIndirect() {
  if (const ErrorNumber e = set_.TariffFile_OpenD(tariff_); e != kOk) {
    return Fail<const FileView*>(e);
  }
  // An open that reported kOk may still leave the file closed, and that gives a null view.
  if (!set_.direct_indirect().is_open()) return static_cast<const FileView*>(nullptr);
  return static_cast<const FileView*>(&direct_indirect_);
}

Result<const FileView*> EngineRatingFiles::Exceptions() {
  const ErrorNumber e = set_.TariffFile_OpenExceptions(tariff_);
  // Here 1, not -1, is the code taken to mean no exceptions file.
  if (e == 1) return static_cast<const FileView*>(nullptr);
  if (e != kOk) return Fail<const FileView*>(e);
  return static_cast<const FileView*>(&exceptions_);
}

Result<const FileView*> EngineRatingFiles::EBase() {
  return Kind(TariffFileKind::kEBase, e_base_, false);
}

Result<const FileView*> EngineRatingFiles::EMatrix() {
  return Kind(TariffFileKind::kEMatrix, e_matrix_, false);
}

// kEBase also closes the EMatrix file, so the two are released together.
void EngineRatingFiles::Close(ReadOnce file) {
  switch (file) {
    case ReadOnce::kDirectIndirect:
      set_.CloseD();
      return;
    case ReadOnce::kExceptions:
      set_.CloseExceptions();
      return;
    case ReadOnce::kEBase:
      set_.Close(TariffFileKind::kEBase);
      set_.Close(TariffFileKind::kEMatrix);
      return;
  }
}

}  // namespace tolv
