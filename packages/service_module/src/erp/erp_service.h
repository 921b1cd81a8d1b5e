#pragma once

namespace service_module {

// What the ERP module offers the others; its operations come with the module that implements it.
class ERPOpenService {
public:
    virtual ~ERPOpenService() = default;
};

// The screens of the ERP module that others open.
class ERPUIService {
public:
    virtual ~ERPUIService() = default;
};

}  // namespace service_module
