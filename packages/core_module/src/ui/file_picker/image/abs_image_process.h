#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace core_module {

// A step applied to the bytes of every picture before it is uploaded or cached.
class AbsImageProcess {
public:
    virtual ~AbsImageProcess() = default;
    // The processed bytes, or the given bytes when processing fails; never fails itself.
    QCoro::Task<QByteArray> run(QByteArray bytes);
    virtual QString typeName() const = 0;

protected:
    virtual QCoro::Task<QByteArray> process(QByteArray bytes) = 0;
};

// The platform's image compressor. Desktop builds have none: process throws UnimplementedError and
// run hands the picture on as picked.
class ImageCompressProcess : public AbsImageProcess {
public:
    QString typeName() const override { return QStringLiteral("ImageCompressProcess"); }

protected:
    QCoro::Task<QByteArray> process(QByteArray bytes) override;
};

}  // namespace core_module
