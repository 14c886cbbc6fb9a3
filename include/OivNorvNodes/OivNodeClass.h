#ifndef OIVNORVNODES_OIVNODECLASS_H
#define OIVNORVNODES_OIVNODECLASS_H

#include <OivNorvNodes/OivPlatform.h>

#include <Inventor/SoType.h>
#include <Inventor/lists/SoFieldList.h>

#include <mutex>

class SoFieldData;
class SoInput;

// The node-class registration every class of the library shares, written once
// in the manner of a CRTP base: Self is the class being registered and Base
// the platform or library class it derives from. Self names itself and its
// parent type with two constants, typeName and parentTypeName.
//
// Each instantiation carries its own statics. The members are defined in the
// library and instantiated explicitly next to each class.
template <class Self, class Base>
class OIVNORVNODES_API OivNodeClass : public Base {
public:
    // Registers Self with the type system, once per process: later calls,
    // also from other threads at once, do nothing. OivNorvNodes::init calls
    // it for the library's classes; a construction calls it for its class.
    static void initClass();
    static SoType getClassTypeId();
    SoType getTypeId() const override;

protected:
    // The constructor prologue: registers the library and the class if that
    // has not happened yet; the first construction of the class creates its
    // field data; every construction marks the node as not built in.
    OivNodeClass();
    ~OivNodeClass() override;

    const SoFieldData* getFieldData() const override;
    static const SoFieldData** getFieldDataPtr();

    // Fields a file declares that the class lacks ("fields [ SFFloat
    // extra ]") are read, so that the file parses, and dropped with a
    // warning: the node and its class keep the class's fields. The platform
    // would add them to the field data shared by every node of the class.
    SbBool readInstance(SoInput* in, unsigned short flags) override;

    // For users of the class; the library never touches it.
    static int MT_Id;

private:
    // The statics and the factory are the registered class's own, as those
    // of a class that declares them itself.
    friend Self;

    static void* createInstance(SoType* instanceType);
    // The field data every node of the class shares.
    static const SoFieldData* classFieldData();
    static void* createInstanceForTypeSystem();

    static SoType classTypeId;
    static SoFieldData* fieldData;
    static const SoFieldData** parentFieldData;
    static int firstInstance;
    static OivRWMutex* classMutex;
    static std::once_flag registered_;

    // The type handed to the factory, or the bad type for nodes made with new.
    SoType instance_type_;
    // While a file is read: the class's fields and those the file declares.
    SoFieldData* file_field_data_ = nullptr;
    // The dropped fields, kept alive with the node: names the file defines
    // in their values may be used by nodes read later.
    SoFieldList dropped_fields_;
};

// Declares, ahead of a class derived from OivNodeClass<Self, Base>, that the
// library holds the one instantiation for it, with its statics.
#define OIV_NODE_CLASS_DECLARE(Self, Base) \
    class Self;                            \
    extern template class OIVNORVNODES_API OivNodeClass<Self, Base>

#endif
