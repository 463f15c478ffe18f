// Id translation between two project databases, and the column rules with
// which the project import and export copy rows.
//
// A TIDList records, for one kind of id (brake types, runs, tracks, ...),
// which id of the other file (OldID) corresponds to which id of the target
// (NewID). The import records the new id of every copied row and later points
// a record at an existing row instead when the copy turned out to be a
// duplicate (ReplaceID); the export records the ids a project uses.
//
// A TFieldsArray holds up to 20 column rules. A rule names a column; the copy
// applies it wherever a column of that name occurs, at every nesting depth
// (so the parent-key column "ID_Zirivo" of a wagon meets the rule of the
// run's "ID_Zirivo").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vel::data {

struct TIDRec {
  std::int32_t OldID = -1;  // the id in the other file
  std::int32_t NewID = -1;  // the id in the target
  bool Imported = true;     // true while NewID is the id of a copied row
};

class TIDList {
 public:
  // Adds (paOldValue, paNewValue) unless GetID(paOldValue) already gives an id.
  void AddRecord(std::int32_t paOldValue, std::int32_t paNewValue);
  // Adds the record as it is, Imported true.
  void AddRec(TIDRec rec);
  // -1 for -1; otherwise NewID of the first record with that OldID, -1 when none.
  std::int32_t GetID(std::int32_t paOldID) const;
  // The first record with OldID id1 points at id2 (an existing row): Imported false.
  void ReplaceID(std::int32_t id1, std::int32_t id2);
  // Removes every record.
  void Done();

  const std::vector<TIDRec>& List() const { return list_; }

 private:
  std::vector<TIDRec> list_;
  std::unordered_map<std::int32_t, std::size_t> first_;  // OldID -> index of its first record
};

// What a rule does with the column it names (see CopyDataSet and
// CopyDataSetRecords for the details of each copy):
//  oCopy:    take the source value (the export keeps only listed rows);
//  oReplace: take the list's translation of the source value (-1 for a null or
//            an id that is not listed);
//  oStore:   record the source value and the target's id in the list.
enum class TOperationMode { oCopy, oReplace, oStore };

struct TFieldsRecord {
  std::string FieldName;
  TOperationMode OperationMode = TOperationMode::oCopy;
  TIDList* IDList = nullptr;
};

class TFieldsArray {
 public:
  static constexpr int kCapacity = 20;

  // Adds a rule; throws std::length_error beyond kCapacity rules.
  void Add(std::string fieldName, TOperationMode mode, TIDList& list);
  // The rule of a column name (compared without regard to ASCII case) among
  // the first Count() rules; nullptr when none.
  const TFieldsRecord* Find(std::string_view fieldName) const;
  int Count() const { return count_; }
  const TFieldsRecord& Fields(int i) const { return fields_[static_cast<std::size_t>(i)]; }

 private:
  TFieldsRecord fields_[kCapacity];
  int count_ = 0;
};

}  // namespace vel::data
