#ifndef OIVNORVNODES_OIVNODECLASSIMPL_H
#define OIVNORVNODES_OIVNODECLASSIMPL_H

// Member definitions of OivNodeClass. Included only by the library's sources,
// each of which instantiates the template for its own class with
// OIV_NODE_CLASS_INSTANTIATE.

#include <OivNorvNodes/OivNodeClass.h>
#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/errors/SoDebugError.h>
#include <Inventor/fields/SoField.h>
#include <Inventor/fields/SoFieldData.h>
#include <Inventor/nodes/SoNode.h>

template <class Self, class Base> SoType OivNodeClass<Self, Base>::classTypeId;
template <class Self, class Base> SoFieldData* OivNodeClass<Self, Base>::fieldData = nullptr;
template <class Self, class Base>
const SoFieldData** OivNodeClass<Self, Base>::parentFieldData = nullptr;
template <class Self, class Base> int OivNodeClass<Self, Base>::firstInstance = 1;
template <class Self, class Base> OivRWMutex* OivNodeClass<Self, Base>::classMutex = nullptr;
template <class Self, class Base> int OivNodeClass<Self, Base>::MT_Id = 0;
template <class Self, class Base> std::once_flag OivNodeClass<Self, Base>::registered_;

template <class Self, class Base>
void OivNodeClass<Self, Base>::initClass()
{
    // Nobody reads the statics before the once has passed, so no lock is
    // needed inside it.
    std::call_once(registered_, [] {
        classMutex = oivNewRWMutex();
        classTypeId = SoType::createType(SoType::fromName(Self::parentTypeName), Self::typeName,
                                         &createInstanceForTypeSystem,
                                         static_cast<uint16_t>(SoNode::getNextActionMethodIndex()));
        SoNode::incNextActionMethodIndex();
        // For the glyphs this takes and releases the glyph base's mutex.
        parentFieldData = Base::getFieldDataPtr();
    });
}

template <class Self, class Base>
SoType OivNodeClass<Self, Base>::getClassTypeId()
{
    return classTypeId;
}

template <class Self, class Base>
SoType OivNodeClass<Self, Base>::getTypeId() const
{
    return instance_type_.isBad() ? classTypeId : instance_type_;
}

template <class Self, class Base>
const SoFieldData* OivNodeClass<Self, Base>::getFieldData() const
{
    return file_field_data_ != nullptr ? file_field_data_ : classFieldData();
}

template <class Self, class Base>
const SoFieldData* OivNodeClass<Self, Base>::classFieldData()
{
    oivWriteLock(classMutex);
    const SoFieldData* data = fieldData;
    oivWriteUnlock(classMutex);
    return data;
}

template <class Self, class Base>
const SoFieldData** OivNodeClass<Self, Base>::getFieldDataPtr()
{
    oivWriteLock(classMutex);
    oivWriteUnlock(classMutex);
    return const_cast<const SoFieldData**>(&fieldData);
}

template <class Self, class Base>
void* OivNodeClass<Self, Base>::createInstance(SoType* instanceType)
{
    Self* node = new Self;
    if (instanceType != nullptr)
        node->instance_type_ = *instanceType;
    return node;
}

template <class Self, class Base>
void* OivNodeClass<Self, Base>::createInstanceForTypeSystem()
{
    return createInstance(nullptr);
}

template <class Self, class Base>
OivNodeClass<Self, Base>::OivNodeClass() : instance_type_(SoType::badType())
{
    // A node made before OivNorvNodes::init registers the library, and a
    // host's class registers itself, on the spot.
    OivNorvNodes::init();
    initClass();
    // Under the class mutex, so that threads constructing the first nodes of
    // a class at once create its field data exactly once.
    oivWriteLock(classMutex);
    if (fieldData == nullptr)
        fieldData = new SoFieldData(parentFieldData != nullptr ? *parentFieldData : nullptr);
    else
        firstInstance = 0;
    oivWriteUnlock(classMutex);
    this->isBuiltIn = FALSE;
}

template <class Self, class Base>
SbBool OivNodeClass<Self, Base>::readInstance(SoInput* in, unsigned short flags)
{
    // The platform adds the fields a file declares to the field data it
    // reads into. Added to the class's, they would be looked for at their
    // offset from this node in every node of the class: it reads into a
    // copy instead, used by this node only while the file is read.
    const SoFieldData* classData = classFieldData();
    // The node's own class does it; called for a base of ours (a glyph's),
    // the copy is in place already.
    if (this->getFieldData() != classData)
        return Base::readInstance(in, flags);
    SoFieldData fileData(classData);
    file_field_data_ = &fileData;
    const SbBool read = Base::readInstance(in, flags);
    file_field_data_ = nullptr;

    const int classFields = classData->getNumFields();
    if (fileData.getNumFields() > classFields) {
        SbString names;
        for (int i = classFields; i < fileData.getNumFields(); ++i) {
            dropped_fields_.append(fileData.getField(this, i));
            names += i > classFields ? ", " : "";
            names += fileData.getFieldName(i).getString();
        }
        SoDebugError::postWarning(Self::typeName,
                                  "the file declares fields this class does not have (%s); "
                                  "they are read and dropped",
                                  names.getString());
    }
    return read;
}

template <class Self, class Base>
OivNodeClass<Self, Base>::~OivNodeClass()
{
    for (int i = 0; i < dropped_fields_.getLength(); ++i)
        delete dropped_fields_[i];
}

#define OIV_NODE_CLASS_INSTANTIATE(Self, Base) template class OivNodeClass<Self, Base>

#endif
