#include "common/ImageStore.h"

#include "common/kivPicture.h"

namespace kiv {

bool ImageStore::add(const QString& key, const QPixmap& picture)
{
    if (pictures_.contains(key))
        return false;
    pictures_.insert(key, picture);
    return true;
}

bool ImageStore::load(const QString& key, const QString& titlePath)
{
    if (pictures_.contains(key))
        return false;
    return add(key, LoadSkinPicture(titlePath));
}

} // namespace kiv
