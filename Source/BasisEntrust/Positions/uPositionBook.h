// The position book as its controller makes and ends it.
#pragma once

#include "uPositionIntf.h"

namespace Vantrel::Basis {

class IBasisControllor;
class TPushRoute;

class IPositionBook : public virtual IHoldBasketList {
public:
    // Begins the start-up check and takes the host's pushes from now on. To be called once the controller is
    // whole and hands this book out. A second call does nothing.
    virtual void Start() = 0;
    // Returns once the start-up check that Start began has run, serving the calls sent to this thread
    // meanwhile. Not on the book's own thread.
    virtual void AwaitStartupCheck() = 0;

    // Leaves the host, books the pushes that were still waiting, saves and empties itself. It waits for the
    // book's threads, so the caller holds no lock. The controller hands this book out until the call returns:
    // another book over the same element must not be loaded any earlier.
    virtual void ShutDown() = 0;
};

inline constexpr std::string_view HoldBasketListNodeName = "HoldBasketList";

// Loads the book from its element. Nothing runs until Start. The route outlives every book of the pair.
Ref<IPositionBook> CreateHoldBasketList(const Ref<IXMLParser>& Parser, const Ref<IXMLDOMNode>& Element,
                                        IBasisControllor& Controllor, TPushRoute& Route);

} // namespace Vantrel::Basis
