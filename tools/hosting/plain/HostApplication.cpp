/*
 * Supplies the host name and the two kinds of object a plug-in may ask its host to make: messages
 * and attribute lists. createInstance picks the class by ID and hands it out through
 * queryInterface. A message owns one attribute list, and that list keeps typed values by name,
 * with all but the binary reads going through put and take.
 */
#include "hosting/plain/HostApplication.h"

#include <pluginterfaces/vst/ivstattributes.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <cstring>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tundra::host::plain
{

namespace
{
using namespace Steinberg;

// Each ID holds one value of one type. Setting it again replaces the value, even with another
// type, and reading it as a type it does not hold fails without conversion.
class AttributeList : public HostObject<Vst::IAttributeList>
{
public:
    AttributeList() : HostObject(Vst::IAttributeList_iid) {}

    tresult PLUGIN_API setInt(AttrID id, int64 value) override { return put(id, value); }
    tresult PLUGIN_API getInt(AttrID id, int64& value) override { return take(id, value); }
    tresult PLUGIN_API setFloat(AttrID id, double value) override { return put(id, value); }
    tresult PLUGIN_API getFloat(AttrID id, double& value) override { return take(id, value); }

    tresult PLUGIN_API setString(AttrID id, const Vst::TChar* string) override
    {
        if (string == nullptr)
            return kInvalidArgument;
        return put(id, std::u16string(reinterpret_cast<const char16_t*>(string)));
    }
    tresult PLUGIN_API getString(AttrID id, Vst::TChar* string, uint32 sizeInBytes) override
    {
        std::u16string text;
        if (string == nullptr || take(id, text) != kResultOk)
            return kResultFalse;
        // The size is in bytes, and one unit is kept for the closing zero: 8 bytes hold 4 units,
        // so "Gains" is cut to "Gai" and still reported as kResultOk.
        const auto capacity = sizeInBytes / sizeof(Vst::TChar);
        if (capacity == 0)
            return kResultFalse;
        const auto length = std::min(text.size(), (size_t) capacity - 1);
        std::memcpy(string, text.data(), length * sizeof(Vst::TChar));
        string[length] = 0;
        return kResultOk;
    }

    tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 sizeInBytes) override
    {
        if (data == nullptr && sizeInBytes > 0)
            return kInvalidArgument;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        return put(id, std::vector<std::uint8_t>(bytes, bytes + sizeInBytes));
    }
    tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& sizeInBytes) override
    {
        const auto found = id != nullptr ? values.find(id) : values.end();
        if (found == values.end() || !std::holds_alternative<std::vector<std::uint8_t>>(found->second))
            return kResultFalse;
        const auto& bytes = std::get<std::vector<std::uint8_t>>(found->second);
        // The caller gets a pointer into the stored vector, not a copy. It holds until this ID is
        // set again or the list goes away; setting other IDs does not move map entries.
        data = bytes.data();
        sizeInBytes = (uint32) bytes.size();
        return kResultOk;
    }

private:
    using Value = std::variant<int64, double, std::u16string, std::vector<std::uint8_t>>;

    tresult put(AttrID id, Value value)
    {
        if (id == nullptr)
            return kInvalidArgument;
        values[id] = std::move(value);
        return kResultOk;
    }
    template <typename Type> tresult take(AttrID id, Type& value) const
    {
        // The null test comes first because the map's key is a std::string, which cannot be built
        // from null. On failure value is left as it was.
        const auto found = id != nullptr ? values.find(id) : values.end();
        if (found == values.end() || !std::holds_alternative<Type>(found->second))
            return kResultFalse;
        value = std::get<Type>(found->second);
        return kResultOk;
    }

    std::map<std::string, Value> values;
};

class Message : public HostObject<Vst::IMessage>
{
public:
    Message() : HostObject(Vst::IMessage_iid) {}

    FIDString PLUGIN_API getMessageID() override { return id.c_str(); }
    // A null ID is replaced before the assignment, as std::string must not be given null. Setting
    // an ID may invalidate the pointer getMessageID returned earlier.
    void PLUGIN_API setMessageID(FIDString newId) override { id = newId != nullptr ? newId : ""; }
    // No reference is added here, so a caller that keeps the list longer than the message needs
    // its own.
    Vst::IAttributeList* PLUGIN_API getAttributes() override { return attributes.get(); }

private:
    std::string id;
    Owned<Vst::IAttributeList> attributes{new AttributeList()};
};
} // namespace

tresult PLUGIN_API HostApplication::getName(Vst::String128 name)
{
    if (name == nullptr)
        return kInvalidArgument;
    const char16_t text[] = u"Tundravox plain host";
    // sizeof counts the closing zero too: 21 units, well within the 128 of a String128.
    std::memcpy(name, text, sizeof(text));
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID classId, TUID interfaceId, void** object)
{
    if (object == nullptr)
        return kInvalidArgument;
    *object = nullptr;
    FUnknown* made = nullptr;
    if (FUnknownPrivate::iidEqual(classId, Vst::IMessage_iid))
        made = new Message();
    else if (FUnknownPrivate::iidEqual(classId, Vst::IAttributeList_iid))
        made = new AttributeList();
    else
        return kNoInterface;
    // queryInterface adds the caller's reference, and the release below drops the one from
    // creation. If the interface is not supported, that release is the last one and the object
    // goes away.
    const auto result = made->queryInterface(interfaceId, object);
    made->release();
    return result;
}

} // namespace tundra::host::plain
