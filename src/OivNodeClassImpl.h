#ifndef OIVNORVNODES_OIVNODECLASSIMPL_H
#define OIVNORVNODES_OIVNODECLASSIMPL_H

// Member definitions of OivNodeClass. Included only by the library's sources,
// each of which instantiates the template for its own class with
// OIV_NODE_CLASS_INSTANTIATE.

#include <OivNorvNodes/OivNodeClass.h>
#include <OivNorvNodes/OivNorvNodes.h>

#include <Inventor/fields/SoFieldData.h>
#include <Inventor/nodes/SoNode.h>

template <class Self, class Base> SoType OivNodeClass<Self, Base>::classTypeId;
template <class Self, class Base> SoFieldData* OivNodeClass<Self, Base>::fieldData = nullptr;
template <class Self, class Base>
const SoFieldData** OivNodeClass<Self, Base>::parentFieldData = nullptr;
template <class Self, class Base> int OivNodeClass<Self, Base>::firstInstance = 1;
template <class Self, class Base> OivRWMutex* OivNodeClass<Self, Base>::classMutex = nullptr;
template <class Self, class Base> int OivNodeClass<Self, Base>::MT_Id = 0;
template <class Self, class Base> std::once_flag OivNodeClass<Self, Base>::registered;

template <class Self, class Base>
void OivNodeClass<Self, Base>::initClass()
{
    // Nobody reads the statics before the once has passed, so no lock is
    // needed inside it.
    std::call_once(registered, [] {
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
    return instanceType_.isBad() ? classTypeId : instanceType_;
}

template <class Self, class Base>
const SoFieldData* OivNodeClass<Self, Base>::getFieldData() const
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
        node->instanceType_ = *instanceType;
    return node;
}

template <class Self, class Base>
void* OivNodeClass<Self, Base>::createInstanceForTypeSystem()
{
    return createInstance(nullptr);
}

template <class Self, class Base>
OivNodeClass<Self, Base>::OivNodeClass() : instanceType_(SoType::badType())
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
OivNodeClass<Self, Base>::~OivNodeClass() = default;

#define OIV_NODE_CLASS_INSTANTIATE(Self, Base) template class OivNodeClass<Self, Base>

#endif
