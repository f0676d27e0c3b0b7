// Dynamic creation for the document template: RUNTIME_CLASS(CMyDoc) names a class that the template
// makes when it needs a document, frame or view. Any class with a default constructor qualifies.
#pragma once

class CCmdTarget;

struct CRuntimeClass {
    const char *m_lpszClassName;
    CCmdTarget *(*m_pfnCreateObject)();
    CCmdTarget *CreateObject() const { return m_pfnCreateObject(); }
};

namespace platform {
template <typename T> const CRuntimeClass *RuntimeClassOf(const char *name) {
    static const CRuntimeClass runtimeClass{name, []() -> CCmdTarget * { return new T(); }};
    return &runtimeClass;
}
} // namespace platform

#define RUNTIME_CLASS(theClass) (platform::RuntimeClassOf<theClass>(#theClass))
