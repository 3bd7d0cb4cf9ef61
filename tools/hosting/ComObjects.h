#pragma once

#include <pluginterfaces/base/funknown.h>

#include <atomic>
#include <memory>

namespace tundra::host
{

// A reference to a VST3 object that the host holds and releases once.
template <typename Interface> struct Released
{
    void operator()(Interface* object) const { object->release(); }
};
template <typename Interface> using Owned = std::unique_ptr<Interface, Released<Interface>>;

// The object's interface of this ID as a reference of its own, or null.
template <typename Interface>
Owned<Interface> queryOwned(Steinberg::FUnknown* object, const Steinberg::TUID iid)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface(iid, &result) != Steinberg::kResultOk)
        return nullptr;
    return Owned<Interface>(static_cast<Interface*>(result));
}

// A host-side object of one interface that the plug-in may keep references to: it is created with
// one reference, the creator's, and deletes itself at the last release.
template <typename Interface> class HostObject : public Interface
{
public:
    explicit HostObject(const Steinberg::TUID interfaceId) : iid(interfaceId) {}
    virtual ~HostObject() = default;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID wanted, void** object) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;
        if (iidEqual(wanted, iid) || iidEqual(wanted, Steinberg::FUnknown_iid))
        {
            addRef();
            *object = static_cast<Interface*>(this);
            return Steinberg::kResultOk;
        }
        *object = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto left = --references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    const char* iid;
    std::atomic<Steinberg::uint32> references{1};
};

} // namespace tundra::host
