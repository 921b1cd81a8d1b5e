#pragma once

namespace service_module {

// What the POS module offers the others; its operations come with the module that implements it.
class POSOpenService {
public:
    virtual ~POSOpenService() = default;
};

// The screens of the POS module that others open.
class POSUIService {
public:
    virtual ~POSUIService() = default;
};

}  // namespace service_module
