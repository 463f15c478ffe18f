/*
 * TIDList appends records in order to list_ and keeps first_, mapping each OldID to its earliest
 * record, so every lookup and replacement reaches that first record. TFieldsArray is a fixed array
 * of column rules searched linearly.
 */
#include "data/id_list.h"

#include <stdexcept>

#include "data/tree.h"

namespace vel::data {

void TIDList::AddRecord(std::int32_t paOldValue, std::int32_t paNewValue) {
  if (GetID(paOldValue) == -1) AddRec({paOldValue, paNewValue, true});
}

void TIDList::AddRec(TIDRec rec) {
  // Imported is forced to true even when the caller passes false.
  rec.Imported = true;
  // try_emplace leaves an existing entry alone, so a later record with the same OldID is stored
  // but never found.
  first_.try_emplace(rec.OldID, list_.size());
  list_.push_back(rec);
}

std::int32_t TIDList::GetID(std::int32_t paOldID) const {
  // -1 stands for no id and is never looked up, even if a record has OldID -1.
  if (paOldID == -1) return -1;
  auto it = first_.find(paOldID);
  return it == first_.end() ? -1 : list_[it->second].NewID;
}

void TIDList::ReplaceID(std::int32_t id1, std::int32_t id2) {
  auto it = first_.find(id1);
  if (it == first_.end()) return;
  TIDRec& rec = list_[it->second];
  rec.NewID = id2;
  rec.Imported = false;
}

void TIDList::Done() {
  list_.clear();
  first_.clear();
}

void TFieldsArray::Add(std::string fieldName, TOperationMode mode, TIDList& list) {
  // The capacity is checked before count_ is incremented, so a refused Add changes nothing.
  if (count_ == kCapacity) throw std::length_error("more than 20 column rules");
  fields_[static_cast<std::size_t>(count_++)] = {std::move(fieldName), mode, &list};
}

const TFieldsRecord* TFieldsArray::Find(std::string_view fieldName) const {
  for (int i = 0; i < count_; ++i)
    if (EqualsIgnoreCase(fields_[static_cast<std::size_t>(i)].FieldName, fieldName))
      return &fields_[static_cast<std::size_t>(i)];
  return nullptr;
}

}  // namespace vel::data
