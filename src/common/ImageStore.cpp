#include "common/ImageStore.h"

#include "common/kivPicture.h"
#include "platform/KivError.h"

namespace kiv {

bool ImageStore::add(const QString& key, const QPixmap& picture)
{
    if (pictures_.contains(key) || files_.contains(key))
        return false;
    pictures_.insert(key, picture);
    return true;
}

bool ImageStore::load(const QString& key, const QString& titlePath)
{
    if (pictures_.contains(key) || files_.contains(key))
        return false;
    return add(key, LoadSkinPicture(titlePath));
}

bool ImageStore::loadWhenNeeded(const QString& key, const QString& titlePath)
{
    if (pictures_.contains(key) || files_.contains(key))
        return false;
    files_.insert(key, titlePath);
    return true;
}

bool ImageStore::contains(const QString& key) const
{
    resolve(key);
    return pictures_.contains(key);
}

QPixmap ImageStore::picture(const QString& key) const
{
    resolve(key);
    return pictures_.value(key);
}

void ImageStore::clear()
{
    pictures_.clear();
    files_.clear();
}

void ImageStore::resolve(const QString& key) const
{
    const auto file = files_.constFind(key);
    if (file == files_.cend())
        return;
    const QString path = file.value();
    files_.erase(file);
    try {
        pictures_.insert(key, LoadSkinPicture(path));
    } catch (const KivError&) {
        // Never stored, as a picture that fails to load at once.
    }
}

} // namespace kiv
