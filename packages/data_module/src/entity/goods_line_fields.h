#pragma once

// The fields the goods records under a document's line hold alike (a goods receipt's, an other
// stock-in or stock-out's, the order assistant's), declared once. A record names the list inside
// its PAVU_ENTITY body, with its own fields around it; it keeps its own name, converter and JSON
// keys, which are the field names in this order. Where the records differ in a field's type, the
// list takes the type.

// A unit of the goods.
#define PAVU_GOODS_UNIT_FIELDS          \
    PAVU_FIELD(Opt<int64_t>, id);       \
    PAVU_FIELD(Opt<std::string>, name); \
    PAVU_FIELD(Opt<bool>, state);       \
    PAVU_FIELD(Opt<std::string>, data)

// One unit of the goods with its conversion count `nums`.
#define PAVU_GOODS_MULTI_UNIT_FIELDS(Nums) \
    PAVU_FIELD(Opt<Nums>, nums);           \
    PAVU_FIELD(Opt<std::string>, name);    \
    PAVU_FIELD(Opt<int64_t>, goodUnitId);  \
    PAVU_FIELD(Opt<bool>, disabled)

// One attribute of a specification.
#define PAVU_GOODS_ATTRIBUTE_FIELDS             \
    PAVU_FIELD(Opt<int64_t>, id);               \
    PAVU_FIELD(Opt<std::string>, name);         \
    PAVU_FIELD(Opt<int64_t>, attributeGroupId); \
    PAVU_FIELD(Opt<std::string>, attributeGroupName)

// A specification (SKU): its attributes as `Attributes`, its text in "attributeValue".
#define PAVU_GOODS_SKU_FIELDS(Attributes)  \
    PAVU_FIELD(Opt<int64_t>, skuId);       \
    PAVU_FIELD(Opt<std::string>, skuCode); \
    PAVU_FIELD(Attributes, attributeList); \
    PAVU_FIELD(Opt<std::string>, attributeValue)

// The category of the goods.
#define PAVU_GOODS_CATEGORY_FIELDS      \
    PAVU_FIELD(Opt<int64_t>, id);       \
    PAVU_FIELD(Opt<int64_t>, pid);      \
    PAVU_FIELD(Opt<std::string>, name); \
    PAVU_FIELD(Opt<std::string>, code); \
    PAVU_FIELD(Opt<int64_t>, sort);     \
    PAVU_FIELD(Opt<std::string>, data); \
    PAVU_FIELD(Opt<bool>, state);       \
    PAVU_FIELD(JsonValue, pname);       \
    PAVU_FIELD(JsonValue, pcode)

// The brand of the goods; its two time texts as `StampText`.
#define PAVU_GOODS_BRAND_FIELDS(StampText)     \
    PAVU_FIELD(Opt<int64_t>, id);              \
    PAVU_FIELD(Opt<std::string>, name);        \
    PAVU_FIELD(Opt<std::string>, code);        \
    PAVU_FIELD(Opt<int64_t>, brandCategoryId); \
    PAVU_FIELD(Opt<bool>, state);              \
    PAVU_FIELD(Opt<std::string>, data);        \
    PAVU_FIELD(Opt<std::string>, gmtCreate);   \
    PAVU_FIELD(StampText, gmtCreateStr);       \
    PAVU_FIELD(Opt<std::string>, gmtModified); \
    PAVU_FIELD(StampText, gmtModifiedStr)

// The relation record of a line.
#define PAVU_LINE_RELATION_FIELDS  \
    PAVU_FIELD(JsonValue, id);     \
    PAVU_FIELD(JsonValue, form);   \
    PAVU_FIELD(JsonValue, info);   \
    PAVU_FIELD(JsonValue, model);  \
    PAVU_FIELD(JsonValue, number); \
    PAVU_FIELD(Opt<bool>, state);  \
    PAVU_FIELD(JsonValue, type)
