#pragma once
// The store's in-app review: a client requests a review flow, then launches it with what the request
// returned. Both steps are asynchronous operations that the caller polls (isDone); the service alone
// decides whether a rating dialog actually appears.
#include <cstdint>
#include <memory>

namespace engine {

enum class ReviewErrorCode { NoError = 0, ServiceUnavailable, InvalidRequest };

struct ReviewInfo {
    std::uint64_t id = 0;  // which request granted this flow
};

struct ReviewRequestOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;  // meaningful once done without an error
};

struct ReviewLaunchOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};

}  // namespace engine
