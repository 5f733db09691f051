#include "ui/shell/Compositing.hpp"

#include <dlfcn.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace xf::ui {

#if QT_CONFIG(xcb)
namespace {

// The few X protocol requests the question needs, reached in the X client library the window
// system plugin has already loaded, so the program does not link against it. The layouts are
// those of the X11 protocol's InternAtom and GetSelectionOwner replies.
struct Cookie {
    unsigned int sequence;
};
struct AtomReply {
    uint8_t responseType;
    uint8_t pad;
    uint16_t sequence;
    uint32_t length;
    uint32_t atom;
};
struct OwnerReply {
    uint8_t responseType;
    uint8_t pad;
    uint16_t sequence;
    uint32_t length;
    uint32_t owner;
};

using InternAtom = Cookie (*)(xcb_connection_t*, uint8_t, uint16_t, const char*);
using InternAtomReply = AtomReply* (*)(xcb_connection_t*, Cookie, void**);
using GetSelectionOwner = Cookie (*)(xcb_connection_t*, uint32_t);
using GetSelectionOwnerReply = OwnerReply* (*)(xcb_connection_t*, Cookie, void**);

// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool compositingManagerRunning(xcb_connection_t* connection) {
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return false;
    const auto internAtom = reinterpret_cast<InternAtom>(dlsym(library, "xcb_intern_atom"));
    const auto internAtomReply = reinterpret_cast<InternAtomReply>(dlsym(library, "xcb_intern_atom_reply"));
    const auto getOwner = reinterpret_cast<GetSelectionOwner>(dlsym(library, "xcb_get_selection_owner"));
    const auto getOwnerReply =
        reinterpret_cast<GetSelectionOwnerReply>(dlsym(library, "xcb_get_selection_owner_reply"));
    bool running = false;
    if (internAtom && internAtomReply && getOwner && getOwnerReply) {
        static constexpr char kSelection[] = "_NET_WM_CM_S0";
        AtomReply* atom = internAtomReply(
            connection, internAtom(connection, 0, sizeof kSelection - 1, kSelection), nullptr);
        if (atom) {
            OwnerReply* owner = getOwnerReply(connection, getOwner(connection, atom->atom), nullptr);
            running = owner && owner->owner != 0;
            std::free(owner);
            std::free(atom);
        }
    }
    dlclose(library);
    return running;
}

}  // namespace
#endif

bool transparentWindowsComposed() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) return true;
#if QT_CONFIG(xcb)
    if (platform == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            return compositingManagerRunning(x11->connection());
    }
#endif
    return false;
}

}  // namespace xf::ui
