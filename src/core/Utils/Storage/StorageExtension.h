#pragma once

#include "core/Utils/Storage/LocalFileStorage.h"

#include <string_view>

/// An object that saves itself through the record store when it has changed.
class ISavable {
public:
    virtual ~ISavable() = default;
    bool IsDirty = false;
};

/// An ISavable that saves a T.
template <class T>
class ISavableOf : public ISavable {};

namespace StorageExtension {

inline void MarkDirty(ISavable& self) {
    self.IsDirty = true;
}

/// Saves when dirty or forced. The flag clears only once the record is written, so a failed save is tried again.
template <class T>
void SaveWithLocalFileStorage(ISavable& self, const T& data, std::string_view fileName, bool forceSave = false) {
    if ((self.IsDirty || forceSave) && LocalFileStorage::SaveDataToLocal(data, fileName))
        self.IsDirty = false;
}

template <class T>
T LoadWithLocalFileStorage(ISavableOf<T>&, std::string_view fileName) {
    return LocalFileStorage::LoadDataFromLocal<T>(fileName);
}

} // namespace StorageExtension
