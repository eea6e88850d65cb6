// The record holder: a component that owns the player's records and keeps each one, as an
// XML document, in the preference store. Created on first use on a scene object "Progress"
// that survives scene loads; writes every record after each scene load, on every pause
// notification and at quit.
//
// T is the holder type itself. It lists its stored fields once, in declaration order, in a
// `static constexpr auto StoredFields()` table of RecordField entries (records, or
// std::vector of records for array fields), reachable from this base.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/RecordField.h"
#include "game/core/StoredText.h"
#include "game/core/XML.h"

namespace game {

template <class T>
class ProgressBase : public engine::Behaviour {
 public:
  static constexpr const char* HOLDER_NAME = "Progress";

  // The holder, created and loaded on first use.
  static T& GetInstance() { return instance(); }
  // Whether the holder exists yet; creates nothing.
  static bool HasInstance() { return p_instance.IsAlive(); }
  // Writes every stored field to the store.
  static void Save() { instance().SaveAllFields(); }

  // Every stored field becomes a fresh record with its defaults; the store is not touched.
  void ClearAllFields() {
    ForEachStoredField([](auto& field, const std::string&) { CreateDefaultField(field, -1); });
  }
  // Runs once, right after the first load.
  virtual void SetupStartingProgressData() {}

  // The store key of a stored field: its type's full name, "+", the field's name.
  template <Storable F>
  static std::string KeyOf(const std::string& fieldName) {
    if constexpr (RecordArray<F>)
      return StoredText::TypeKeyName(typeid(typename F::value_type)) + "[]+" + fieldName;
    else
      return StoredText::TypeKeyName(typeid(F)) + "+" + fieldName;
  }

  void OnApplicationPause(bool /*paused*/) override { SaveAllFields(); }
  void OnApplicationQuit() override {
    SaveAllFields();
    Store().Flush();
  }
  void OnDestroy() override { engine::SceneManager::SceneLoaded().Remove(sceneLoadedListener); }

 protected:
  static T& instance() {
    if (!p_instance) Create();
    return *p_instance;
  }

  void LoadAllFields() {
    ForEachStoredField([&]<class F>(F& field, const std::string& key) {
      if constexpr (RecordArray<F>)
        LoadArrayField(field, key);
      else
        LoadField(field, key);
    });
  }

  template <Record F>
  void LoadField(F& field, const std::string& key) {
    if (!Store().HasKey(key)) {
      CreateDefaultField(field, -1);
      return;
    }
    if (auto parsed = ReadStored<F>(key)) {
      field = std::move(*parsed);
    } else {
      CreateDefaultField(field, -1);
    }
  }

  template <RecordArray F>
  void LoadArrayField(F& field, const std::string& key) {
    if (!Store().HasKey(key)) {
      CreateDefaultField(field, -1);
      return;
    }
    F parsed = ReadStored<F>(key).value_or(F{});
    F fresh(std::max(parsed.size(), field.size()));
    std::move(parsed.begin(), parsed.end(), fresh.begin());
    field = std::move(fresh);
  }

  // A fresh record, or a fresh array of `arrayLength` default records (the current length
  // when negative).
  template <Storable F>
  static void CreateDefaultField(F& field, int arrayLength) {
    if constexpr (RecordArray<F>)
      field = F(arrayLength < 0 ? field.size() : static_cast<size_t>(arrayLength));
    else
      field = F{};
  }

  // Deletes every key of the store and flushes it.
  void DeleteStore() {
    Store().DeleteAll();
    Store().Flush();
    heldKeys.clear();
  }

 private:
  static void Create() {
    auto object = engine::GameObject::Create(HOLDER_NAME);
    engine::Ref<T> holder = object->template AddComponent<T>();
    p_instance = holder;
    engine::DontDestroyOnLoad(*object);
    holder->sceneLoadedListener = engine::SceneManager::SceneLoaded().Add([holder](engine::Scene&, engine::LoadSceneMode) {
      if (holder) holder->SaveAllFields();
    });
    holder->LoadAllFields();
    holder->SetupStartingProgressData();
  }

  static engine::PreferenceStore& Store() { return engine::Engine::Get().GetPreferences(); }

  template <class Each>
  void ForEachStoredField(Each each) {
    T& self = static_cast<T&>(*this);
    std::apply([&](const auto&... field) { (each(self.*field.Member, KeyOfField(field)), ...); }, T::StoredFields());
  }

  template <class F>
  static std::string KeyOfField(const RecordField<T, F>& field) {
    return KeyOf<F>(field.Name);
  }

  // Every record in one commit of the store; a key whose unreadable text is held is left out.
  void SaveAllFields() {
    std::vector<std::pair<std::string, std::string>> records;
    ForEachStoredField([&](const auto& field, const std::string& key) {
      if (!heldKeys.contains(key)) records.emplace_back(key, XML::Serialize(field));
    });
    Store().SetStrings(records);
  }

  // The record stored under `key`, or none when it cannot be read; then the text is set
  // aside under a second key and the failure logged.
  template <Storable F>
  std::optional<F> ReadStored(const std::string& key) {
    std::string stored = Store().GetString(key);
    std::string reason;
    try {
      if (auto parsed = XML::Deserialize<F>(StoredText::Replaced(stored))) return parsed;
      reason = "the document holds no record";
    } catch (const XmlError& e) {
      reason = e.what();
    }
    KeepUnreadable(key, stored, reason);
    return std::nullopt;
  }

  void KeepUnreadable(const std::string& key, const std::string& stored, const std::string& reason) {
    std::string aside = StoredText::SetAside(Store(), key, stored);
    if (aside.empty()) {
      // The text stays where it is: this run does not write that key.
      heldKeys.insert(key);
      engine::Log::Error("The stored record " + key + " cannot be read (" + reason +
                         "); it starts from its defaults and the stored text is left untouched");
      return;
    }
    engine::Log::Error("The stored record " + key + " cannot be read (" + reason +
                       "); it starts from its defaults and the unreadable text is kept under " + aside);
  }

  static inline engine::Ref<T> p_instance;
  engine::ListenerId sceneLoadedListener = 0;
  std::set<std::string> heldKeys;  // keys whose unreadable text could not be set aside
};

}  // namespace game
