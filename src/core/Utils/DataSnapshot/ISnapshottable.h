#pragma once

/// A live object that copies itself to and from a plain value record `T`, its snapshot, for files and transfer texts.
template <class T>
class ISnapshottable {
public:
    virtual ~ISnapshottable() = default;
    /// Fills the caller's record from the object.
    virtual void PopulateSnapshotData(T& snapshotData) const = 0;
    /// Sets the object from the record.
    virtual void CopyFromSnapshotData(const T& snapshotData) = 0;
};

namespace SnapshotExtension {

template <class T>
T TakeSnapshot(const ISnapshottable<T>& self) {
    T data{};
    self.PopulateSnapshotData(data);
    return data;
}

template <class T>
void TakeSnapshotRef(const ISnapshottable<T>& self, T& data) {
    self.PopulateSnapshotData(data);
}

template <class T>
void ReadDataFromSnapshot(ISnapshottable<T>& self, const T& data) {
    self.CopyFromSnapshotData(data);
}

} // namespace SnapshotExtension
